#pragma once

namespace olv {

// The project's home page: the main window's link opens it; the link, the help
// text's last line and the launcher's and regression window's address labels
// show it as kHomePageText, which is short enough for their narrow labels.
inline constexpr const char* kHomePage = "https://olvestra.example/";
inline constexpr const char* kHomePageText = "olvestra.example";

}  // namespace olv
