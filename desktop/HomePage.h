#pragma once

namespace olv {

// The project's home page without its scheme, short enough for the narrow
// labels that show it: the main window's link (a click opens it as an https
// address), the help text's last line, the launcher's and the regression
// window's address labels.
inline constexpr const char* kHomePageText = "olvestra.example";

}  // namespace olv
