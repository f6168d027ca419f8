#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace olv {

// The longest text the prompt's edit holds, in characters.
inline constexpr int kPromptMaxLength = 255;

// What a run can still take from the question being asked on, as the run
// says with each question, so that a block pasted there is read to fit it.
struct PromptCapacity {
    enum class Kind {
        Value,      // one answer a cell
        FirstYear,  // the first year of a period: a block of years and values answers the period
        LastYear,   // the last year of the period that begins at `year`
        YearValue,  // the value of `year`: a row "year<TAB>value" answers with its value
    };
    Kind kind = Kind::Value;
    // Answers the run takes at most, this question's included.
    std::size_t answers = std::numeric_limits<std::size_t>::max();
    // Answers per entry (2 where X and Y alternate) and this question's place in it.
    std::size_t stride = 1;
    std::size_t place = 0;
    // "STOP" as the first answer of an entry ends the run.
    bool stopWord = false;
    std::int32_t year = 0;
    // FirstYear: the longest period, in years.
    std::size_t longestPeriod = 0;
};

// The answers a paste left for the questions after its own.
struct PastedAnswers {
    std::vector<std::string> following;
    bool pairs = false;  // a block of X<TAB>Y rows: counted in pairs
    // The answer returned with them came from the paste as well (not where
    // the rows answer from the next question on).
    bool answerPasted = true;
};

// How many answers of a paste were taken before they ran out.
struct TakenFromPaste {
    std::size_t answers = 0;  // 0: none, or the last question did not follow a paste
    bool pairs = false;
};

// One question as the responder is handed it: what it shows, what it can
// take, and what a paste before it gave when its answers ran out just before it.
struct PromptQuestion {
    std::string caption;
    std::string text;
    std::string defaultText;
    PromptCapacity capacity;
    TakenFromPaste ranOut;
};

// The responder's reply: the answer, and the answers a paste gave beyond it
// for the questions that follow (none unless a paste was accepted).
struct PromptReply {
    std::string answer;
    PastedAnswers following;
};

// Answers one question: the text after "OK", the default after "Cancel", Esc
// or closing. The program gives the modal dialog (prompt/PromptDialog.h);
// tests give scripts.
using PromptResponder = std::function<PromptReply(const PromptQuestion& question)>;

// The prompt a run asks through: the responder and the answers a paste left
// for the questions that follow. Pasted answers belong to the run that is
// asking: a Run opens the asking and closes it, and both ends drop what is
// left, so a list never answers another run, and an error leaving the asking
// drops it before the error reaches the handler that shows it.
class Prompt {
public:
    explicit Prompt(PromptResponder responder = {});
    Prompt(const Prompt&) = delete;
    Prompt& operator=(const Prompt&) = delete;

    // The responder asked when no pasted answer is left; without one every
    // question is cancelled, returning its default. Returns the one replaced.
    PromptResponder SetResponder(PromptResponder responder);

    // One question: the next pasted answer, exactly as if typed and accepted,
    // or else the responder's. The answers its reply brings beyond its own
    // replace any that are left and count as answers of the open run.
    std::string Ask(const std::string& caption, const std::string& prompt,
                    const std::string& defaultText, const PromptCapacity& capacity = {});

    std::size_t Pending() const { return pending_.size(); }

    // The asking of one run, from its first question to its last.
    class Run {
    public:
        explicit Run(Prompt& prompt) : prompt_(prompt) { prompt_.Drop(); }
        ~Run() { prompt_.Drop(); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        Prompt& prompt_;
    };

private:
    void Drop();
    void Follow(PastedAnswers answers);

    PromptResponder responder_;
    std::deque<std::string> pending_;
    TakenFromPaste pasted_;  // the list being answered from
    TakenFromPaste ranOut_;
};

}  // namespace olv
