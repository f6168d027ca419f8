#include "core/PastedCells.h"

#include <utility>

namespace olv {

std::vector<std::string> SplitPastedCells(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // a line has begun that no line end has closed
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();

    std::vector<std::string> cells;
    for (const std::string& row : lines) {
        std::size_t begin = 0;
        for (;;) {
            const std::size_t tab = row.find('\t', begin);
            if (tab == std::string::npos) {
                cells.push_back(row.substr(begin));
                break;
            }
            cells.push_back(row.substr(begin, tab - begin));
            begin = tab + 1;
        }
    }
    return cells;
}

std::string RemainingValuesText(std::size_t count) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const bool teen = lastTwo >= 11 && lastTwo <= 14;
    const char* noun = "значений";
    const char* verb = "будут введены";
    if (!teen && last == 1) {
        noun = "значение";
        verb = "будет введено";
    } else if (!teen && last >= 2 && last <= 4) {
        noun = "значения";
    }
    return "Ещё " + std::to_string(count) + " " + noun + " из буфера обмена " + verb +
           " по очереди";
}

}  // namespace olv
