#pragma once

namespace olv {

// The project's home page: the main window's link, the help text's last line
// and the launcher's address label all show it.
inline constexpr const char* kHomePage = "https://olvestra.example/";

}  // namespace olv
