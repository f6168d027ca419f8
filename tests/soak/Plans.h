#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace olv::soak {

enum class Analysis { Trend, Basic, Regression };
const char* Name(Analysis analysis);

// What a user does between runs with the help window, the launcher and the
// two statistics windows, each through the control a user would use.
enum class Move {
    ShowHelp,        // "Справка" on the main window
    ShowLauncher,    // "Статистика" on the main window
    ShowBasic,       // the launcher's menu item N2
    ShowRegression,  // the launcher's menu item N3
    CloseHelp,
    CloseLauncher,
    CloseBasic,
    CloseRegression,
    Hover,  // the mouse passes over a control of a shown window
    Type,   // the user edits a memo of a shown window: types, breaks a line, deletes
};
const char* Name(Move move);

// One answer to one prompt: the text typed and confirmed, or Cancel.
using Answer = std::optional<std::string>;

// One run of a session: the moves before it, the analysis started and the
// answers its prompts get, in order. A prompt beyond the answers is answered
// "STOP", which ends every kind of entry.
struct Plan {
    Analysis analysis = Analysis::Trend;
    std::vector<Move> moves;
    std::vector<Answer> answers;
    // Answered in the real prompt dialog, with the error and the math notices
    // in real message boxes, rather than through a scripted responder.
    bool throughDialogs = false;
    std::string what;  // how the answers were made, for a failure report

    // Where the answers alone decide how the run ends, the text the error
    // display must show; and whether the run must leave every window as it
    // was (an error during entry, or a fit that fails before any output).
    std::optional<std::string> mustShow;
    bool writesNothing = false;
};

// The plan of run `run` of the session `seed`: the same pair always gives the
// same plan, whatever ran before. Numbers are written with `separator`.
// `dialogPercent` of the runs with few prompts go through the real dialogs.
Plan MakePlan(std::uint64_t seed, int run, const std::string& separator, int dialogPercent);

}  // namespace olv::soak
