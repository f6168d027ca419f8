# Each room exposes only its own headers. olvestra_room(TARGET ROOM) gives
# TARGET a public include directory in the build tree that holds one entry,
# ROOM, a link to the room's source folder: `#include "ROOM/File.h"` resolves
# for TARGET and for whatever links it, and for nothing else. No target has
# the repository root as include directory, so an include against the
# layering (stats/ including an analyses/ header, say) does not build.
# ROOM may name a folder below the root ("tests/support" is reached as
# `#include "tests/support/File.h"`); the link then sits at that depth.
#
#   olvestra_room(olvestra_stats stats)
#   olvestra_room(core_tests tests PRIVATE)
function(olvestra_room target room)
  set(scope PUBLIC)
  if(ARGC GREATER 2)
    set(scope ${ARGV2})
  endif()
  string(MAKE_C_IDENTIFIER "${room}" key)
  set(base "${PROJECT_BINARY_DIR}/rooms/${key}")
  set(link "${base}/${room}")
  set(points_to "")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" points_to)
  endif()
  if(NOT points_to STREQUAL "${PROJECT_SOURCE_DIR}/${room}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${room}" "${link}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${base}")
endfunction()
