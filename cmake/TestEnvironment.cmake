# Qt wants a private run-time folder (owned by the user, mode 0700) and warns
# on every start without one: the tests get OLVESTRA_TEST_RUNTIME_DIR in the
# build tree as their XDG_RUNTIME_DIR.
set(OLVESTRA_TEST_RUNTIME_DIR "${PROJECT_BINARY_DIR}/test-runtime")
file(MAKE_DIRECTORY "${OLVESTRA_TEST_RUNTIME_DIR}")
file(CHMOD "${OLVESTRA_TEST_RUNTIME_DIR}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
