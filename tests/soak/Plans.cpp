/*
 * Makes up the answers for one soak run and, where they settle it, the error the program must
 * show. MakePlan seeds one generator, picks an analysis and passes control to its planner. The
 * planner draws tokens from Maker, each a text paired with how it should be taken, looks for the
 * first that fails entry, and only then judges the arithmetic. All draws share that generator, so
 * adding or reordering one changes the rest of the plan. mustShow stays unset where rounding or a
 * cancelled prompt leaves the outcome open.
 */
#include "tests/soak/Plans.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

namespace olv::soak {
namespace {

// SplitMix64: a fixed, portable sequence for each (seed, run).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // The state moves by a fixed odd step and the mixing works on a copy, so the sequence depends
    // on the starting state alone and is the same on every platform, unlike the standard library's
    // distributions.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // n must be above 0, since the remainder by 0 is undefined. Callers with a possibly empty
    // range test for that first.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included, and low must not exceed high: Between(1, 3) is 1 + Below(3), so 1, 2
    // or 3.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // Takes one draw whatever p is. 0 is never true and 100 always is.
    bool Percent(int p) { return Below(100) < p; }
    // Keeps the top 53 bits, as many as a double's significand holds, so the result is exact and
    // lies in [0, 1), never 1 itself.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // About normal, mean 0 and spread 1.
    double Bell() { return (Unit() + Unit() + Unit() + Unit() - 2.0) * 1.7320508; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

private:
    std::uint64_t state_;
};

// What the conversion makes of an answer, as far as the answer alone tells.
enum class Kind {
    Value,     // converts and fits its store
    Overflow,  // converts, but lies beyond the single range
    Bad,       // the conversion rejects it
    Stop,      // the exact stop word
    Unsure,    // at an edge: the program itself decides
    Cancel,    // the default is entered
};

// The answer is empty exactly when the default is to be entered (Kind::Cancel). Every other kind
// carries a text, which FirstFailure relies on when it quotes a rejected one.
struct Token {
    Answer answer;
    Kind kind;
};

// Texts are written with '.' for the user's separator and '#' for the other
// one, then rewritten for the session.
struct Notation {
    std::string separator;
    std::string other;

    // One pass over the characters, so a mark just written is not rewritten again. With ',' as the
    // separator, "1.5" becomes "1,5" and "1#5" becomes "1.5"; two replacements in a row would turn
    // both into the same text. A comma in the source text passes through unchanged.
    std::string Local(std::string text) const {
        std::string out;
        for (char c : text) {
            if (c == '.')
                out += separator;
            else if (c == '#')
                out += other;
            else
                out += c;
        }
        return out;
    }
};

std::string Fixed(double value, int decimals) {
    // Room for the widest double: 309 digits before the point, a sign, the point and the few
    // decimals asked for here. to_chars ignores the locale, so the point is always '.', as
    // Notation::Local expects, and it writes no terminating zero, hence the explicit end.
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, end.ptr);
}

std::string Scientific(double value, int decimals) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, decimals);
    return std::string(text, end.ptr);
}

// The length is in bytes and only whole pieces are added, so a multi-byte character is never cut.
// "STOP" at 255 gives 63 copies, 252 bytes; a two-byte letter at 510 gives 255 characters.
std::string Repeat(const std::string& piece, std::size_t length) {
    std::string out;
    while (out.size() + piece.size() <= length) out += piece;
    return out;
}

// Numbers that convert and fit a single, from the ordinary to the edges of
// the range. Each long text is 255 characters, the most the prompt holds.
const char* const kFittingSpecials[] = {
    "0",
    "-0",
    "+5",
    ".5",
    "5.",
    " 12 ",
    "   7",
    "1.5e3",
    "2E-3",
    "-1e-3",
    "-2.5E+2",
    "0000012.5",
    "1e38",
    "-1e38",
    "3.4e38",
    "-3.4e38",
    "3.40282346638529e38",
    "-3.40282346638529e38",
    "1e-38",
    "1.17549435e-38",
    "1e-45",
    "1.4e-45",
    "-1.4e-45",
    "7e-46",
    "-7e-46",
    "1e-50",
    "1e-4000",
    "1e-5000",
    "4294967295",
    "65536",
    "1e19",
    "-1e19",
};
// These are marked by hand, not by KindOf. -3.4028236e38 is past the halfway point near
// 3.40282357e38, so it cannot round back to the largest single, yet KindOf would call it Unsure.
const char* const kOverflowing[] = {
    "1e39", "-1e39", "3.5e38", "-3.4028236e38", "1e4000", "-1e300",
};
// The halfway point between the largest single and the next power of two,
// and the decimal just below it: decided by how the text is rounded.
const char* const kEdges[] = {
    "3.40282356779733661637539395458142568448e38",
    "3.4028235677973366e38",
    "-3.40282356779733661637539395458142568448e38",
};
// Texts the conversion rejects, whatever the separator.
const char* const kRejected[] = {
    "",
    " ",
    "   ",
    "abc",
    "12abc",
    "1#5",
    "1.5.5",
    "--1",
    "+-1",
    "1e",
    "e5",
    ".",
    "INF",
    "-INF",
    "NAN",
    "nan",
    "0x10",
    "$10",
    "\xD9\xA1\xD9\xA2" /* Arabic-Indic 12 */,
    "\xEF\xBC\x91\xEF\xBC\x92" /* fullwidth 12 */,
    "пять",
    "12 5",
    "1 e5",
    "\t12",
    "12\n",
    "\x01",
    "\x7F",
    "\r",
    "\xC2\xA0"
    "12" /* no-break space */,
    "1e5000",
    "3,4e38#",
    "stop",
    "Stop",
    " STOP",
    "STOP ",
    "STOP\t",
    "\xEF\xBC\xB3\xEF\xBC\xB4\xEF\xBC\xAF\xEF\xBC\xB0",
    "S T O P",
    "STOPSTOP",
    "СТОП",
    "stop\x1B",
};
// The stop word as users mistype it.
const char* const kStopLookalikes[] = {
    "stop",
    "Stop",
    "sTOP",
    " STOP",
    "STOP ",
    "  STOP  ",
    "STOP\t",
    "\tSTOP",
    "STOP\n",
    "СТОП",
    "\xEF\xBC\xB3\xEF\xBC\xB4\xEF\xBC\xAF\xEF\xBC\xB0",
    "ST OP",
    "STOP.",
    "STO",
};

// The messages quote the typed text exactly, blanks and control characters included, so a plan
// must pass the token's own answer and not a trimmed or rewritten one.
std::string FloatError(const std::string& text) {
    return "'" + text + "' is not a valid floating point value.";
}
std::string IntegerError(const std::string& text) {
    return "'" + text + "' is not a valid integer value.";
}
constexpr const char* kOverflowShown = "Floating point overflow.";
constexpr const char* kInvalidShown = "Invalid floating point operation.";
constexpr const char* kDivisionShown = "Floating point division by zero.";
constexpr const char* kPeriodShown = "Период анализа не может превышать 499 лет.";

// Turns numbers and hostile texts into tokens in the session's notation. The generator is held by
// reference, so the maker and the planner draw from one sequence and the generator must outlive
// the maker.
class Maker {
public:
    Maker(Random& random, Notation notation, bool scriptedOnly)
        : r_(random), s_(std::move(notation)), scriptedOnly_(scriptedOnly) {}

    // Whether a number near `value` fits a single: beyond it, clearly inside,
    // or too near its edge for the text's own rounding to be foreseen here.
    static Kind KindOf(double value) {
        // The largest single is about 3.4028e38, so the band from 3.39e38 to 3.41e38 covers it
        // with room for the digits lost in writing the value. A value of 3.4e38 is therefore
        // Unsure, while 1e38 is a plain Value.
        const double size = std::fabs(value);
        if (size > 3.41e38) return Kind::Overflow;
        if (size >= 3.39e38) return Kind::Unsure;
        return Kind::Value;
    }

    Token Number(double value, int decimals) {
        return {s_.Local(Fixed(value, decimals)), KindOf(value)};
    }

    Token Sci(double value) { return {s_.Local(Scientific(value, 8)), KindOf(value)}; }

    // The number in one of the forms users type.
    Token Written(double value) {
        // One form in eight is scientific and one is padded with blanks. The other six are plain
        // decimals, with as few as none, so a small value may be typed as 0. The kind still holds,
        // as rounding matters only near the range's edge, which KindOf leaves open.
        switch (r_.Below(8)) {
            case 0: return {s_.Local(Scientific(value, r_.Between(0, 8))), KindOf(value)};
            case 1: return {s_.Local("  " + Fixed(value, 3) + " "), KindOf(value)};
            default: return Number(value, r_.Between(0, 4));
        }
    }

    Token Special() {
        // Seven in ten come from the fitting list. The rest are a 255-character text, an edge text
        // or an overflow, so a sample that uses this can fail in the middle of the entry.
        switch (r_.Below(10)) {
            case 0: return Long255Fitting();
            case 1: return {s_.Local(r_.Pick(kEdges)), Kind::Unsure};
            case 2: return Overflowing();
            default: return {s_.Local(r_.Pick(kFittingSpecials)), Kind::Value};
        }
    }

    Token Overflowing() {
        switch (r_.Below(4)) {
            // 1 followed by 254 zeros is 1e254, and 255 nines are just short of 1e255. Both fit a
            // double, so the text itself converts and only the store into a single overflows.
            case 0: return {std::string("1") + std::string(254, '0'), Kind::Overflow};
            case 1: return {std::string(255, '9'), Kind::Overflow};
            default: return {s_.Local(r_.Pick(kOverflowing)), Kind::Overflow};
        }
    }

    Token Long255Fitting() {
        switch (r_.Below(4)) {
            // 251 zeros and the four characters of "12.5" make 255, given a separator of one byte.
            // The zeros need no rewriting, so only the tail goes through Local.
            case 0: return {std::string(251, '0') + s_.Local("12.5"), Kind::Value};
            case 1: return {std::string(127, ' ') + "7" + std::string(127, ' '), Kind::Value};
            case 2: {
                std::string digits = "3.";
                while (digits.size() < 255) digits += static_cast<char>('0' + r_.Below(10));
                return {s_.Local(digits), Kind::Value};
            }
            // This is 1e-253, far below the smallest single. It still counts as a Value, because a
            // number too small becomes zero and raises no error.
            default: return {s_.Local("0." + std::string(252, '0') + "1"), Kind::Value};
        }
    }

    // A text the number conversion rejects.
    Token Rejected() {
        switch (r_.Below(12)) {
            case 0: return {Repeat("ж", 255 * 2), Kind::Bad};  // 255 Cyrillic characters
            case 1: return {Repeat("STOP", 255) + "STO", Kind::Bad};
            case 2: return {std::string(255, '\x01'), Kind::Bad};
            case 3: return {"1e" + std::string(253, '9'), Kind::Bad};
            case 4:
                // A plan meant for real dialogs leaves the switch here and takes a text from the
                // general list instead.
                if (!scriptedOnly_) break;
                // The length is given because a plain literal would end at the NUL and leave "1",
                // a valid number.
                return {std::string("1\0", 2), Kind::Bad};  // a NUL no dialog can hold
            // Not passed through Local, so the point in "STOP." stays a point under any separator.
            case 5: return {r_.Pick(kStopLookalikes), Kind::Bad};
            default: break;
        }
        return {s_.Local(r_.Pick(kRejected)), Kind::Bad};
    }

    // Year texts: the value in one of the forms the integer conversion takes.
    Token Year(std::int32_t year) {
        const std::string plain = std::to_string(year);
        // A negative year is always written in decimal: its hexadecimal digits would begin with a
        // minus, which would land behind the prefix. For other years three in four are plain, some
        // of them after one to three blanks.
        if (year < 0 || r_.Percent(75)) {
            if (r_.Percent(15))
                return {std::string(static_cast<std::size_t>(r_.Between(1, 3)), ' ') + plain,
                        Kind::Value};
            return {plain, Kind::Value};
        }
        char hex[16];
        const auto end = std::to_chars(hex, hex + sizeof hex, year, 16);
        std::string digits(hex, end.ptr);
        // to_chars writes lower-case digits, so half the texts are raised to capitals to try both:
        // 2000 is "7d0" or "7D0", and with a prefix "$7D0" or "0x7d0".
        if (r_.Percent(50))
            std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) {
                return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c;
            });
        const char* const prefixes[] = {"$", "0x", "x", "0X", "X", "+", "+$"};
        const std::string prefix = r_.Pick(prefixes);
        // A lone plus introduces decimal digits, so it takes the plain text; "+7D0" would be no
        // number. "+$" keeps the hexadecimal ones.
        if (prefix == "+") return {prefix + plain, Kind::Value};
        return {prefix + digits, Kind::Value};
    }

    Token RejectedYear(std::int32_t year) {
        const std::string plain = std::to_string(year);
        // Built on each call because several texts contain the year. 2147483648 and -2147483649
        // lie one step outside the 32-bit range, and "1e3" is a number but not an integer.
        const std::string texts[] = {
            plain + " ",
            plain + ".0",
            "",
            "abc",
            "1e3",
            "2147483648",
            "-2147483649",
            "двухтысячный",
            "\t" + plain,
            "2 000",
            "$",
            "0x",
            "x",
            "+-5",
            "--5",
            "\xEF\xBC\x91\xEF\xBC\x99\xEF\xBC\x99\xEF\xBC\x99",
            "$G0",
            "0x1G",
            "$80000000",
            Repeat("9", 255),
            Repeat("г", 510),
        };
        return {r_.Pick(texts), Kind::Bad};
    }

    Random& r_;
    Notation s_;
    bool scriptedOnly_;
};

// The first answer in `tokens` from `from` on that ends the entry with an
// error, or nullopt when every one up to `count` answers converts and fits.
struct EntryEnd {
    // Set when an edge text comes before any certain failure. What follows it is then unknown, so
    // the planners make no claim at all.
    bool unsure = false;
    std::optional<std::string> error;
};

EntryEnd FirstFailure(const std::vector<Token>& tokens, std::size_t from, std::size_t count,
                      bool integers) {
    // The scan stops at the first token that decides anything, since the program asks for nothing
    // after a failed answer. Stop and Cancel tokens are passed over: neither is an error. The size
    // check lets a count run beyond the tokens without harm.
    for (std::size_t k = from; k < from + count && k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        switch (t.kind) {
            case Kind::Bad:
                return {false, integers ? IntegerError(*t.answer) : FloatError(*t.answer)};
            case Kind::Overflow: return {false, kOverflowShown};
            case Kind::Unsure: return {true, std::nullopt};
            default: break;
        }
    }
    return {};
}

void Finish(Plan& plan, const std::vector<Token>& tokens) {
    // The kinds are dropped here. They serve only to foretell the outcome, while the plan keeps
    // the bare answers, with an empty one for each cancelled prompt.
    for (const Token& t : tokens) plan.answers.push_back(t.answer);
}

// ---- Trend -------------------------------------------------------------

void PlanTrend(Plan& plan, Maker& m, Random& r) {
    std::int32_t first = 0;
    const int where = r.Below(100);
    if (where < 80)
        first = r.Between(1950, 2020);
    else if (where < 90)
        first = r.Between(-3000, 3000);
    else if (where < 95)
        first = std::numeric_limits<std::int32_t>::max() - r.Between(0, 40);
    else
        first = std::numeric_limits<std::int32_t>::min() + r.Between(0, 40);

    std::int64_t n = 0;
    const int shape = r.Below(100);
    if (shape < 35)
        n = r.Between(2, 12);
    else if (shape < 55)
        n = r.Percent(25) ? 31 : r.Between(13, 30);
    else if (shape < 65)
        n = r.Between(32, 60);
    else if (shape < 70)
        n = 1;
    else if (shape < 75)
        n = r.Between(-5, 0);
    else if (shape < 83)
        n = r.Percent(30) ? 499 : r.Between(100, 499);
    else if (shape < 88)
        n = r.Percent(50) ? 500 : r.Between(501, 5000);
    else if (shape < 90)
        n = std::int64_t{1} << 32;  // the widest period, either way
    else
        n = r.Between(2, 8);
    // Computed in 64 bits, as first may be near the end of the 32-bit range. From 2147483640 with
    // n = 12 the last year would be 2147483651; the clamp below makes it 2147483647, a period of 8
    // years.
    std::int64_t last = first + n - 1;
    if (n == (std::int64_t{1} << 32)) {
        first = std::numeric_limits<std::int32_t>::min();
        last = std::numeric_limits<std::int32_t>::max();
        if (r.Percent(50)) {  // backwards: no value prompt, then 0/0
            first = std::numeric_limits<std::int32_t>::max();
            last = std::numeric_limits<std::int32_t>::min();
        }
    }
    last = std::clamp<std::int64_t>(last, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());

    std::vector<Token> tokens;
    // The year prompts: typed, cancelled (1999 and 2002) or mistyped.
    std::optional<std::string> yearError;
    std::int32_t years[2] = {first, static_cast<std::int32_t>(last)};
    const std::int32_t defaults[2] = {1999, 2002};
    // A mistyped first year ends the loop, because the second prompt never appears.
    for (int k = 0; k < 2 && !yearError; ++k) {
        const int how = r.Below(100);
        if (how < 5) {
            tokens.push_back({std::nullopt, Kind::Cancel});
            // The default replaces the drawn year, so the period must be measured again after the
            // loop. With 1950 to 1959 drawn and the first prompt cancelled, the run covers 1999 to
            // 1959 and n becomes -39.
            years[k] = defaults[k];
        } else if (how < 11) {
            tokens.push_back(m.RejectedYear(years[k]));
            yearError = IntegerError(*tokens.back().answer);
        } else {
            tokens.push_back(m.Year(years[k]));
        }
    }
    n = std::int64_t{years[1]} - years[0] + 1;
    plan.what = "trend " + std::to_string(years[0]) + " to " + std::to_string(years[1]);
    if (yearError) {
        plan.what += ", a mistyped year";
        plan.mustShow = yearError;
        plan.writesNothing = true;
        Finish(plan, tokens);
        return;
    }
    if (n > 499) {
        // Only the two years are answered, as a period of 500 years or more is refused before any
        // value is asked for.
        plan.mustShow = kPeriodShown;
        plan.writesNothing = true;
        Finish(plan, tokens);
        return;
    }

    const std::size_t valuesFrom = tokens.size();
    // A backward period has no value prompts. n is at most 499 here, so the cast loses nothing.
    const int count = static_cast<int>(std::max<std::int64_t>(n, 0));
    enum Values { Morbidity, Integers, Constant, Falling, FirstTrendZero, Opposite, Edges, Tiny };
    const Values style = [&] {
        const int k = r.Below(100);
        if (k < 40) return Morbidity;
        if (k < 55) return Integers;
        if (k < 60) return Constant;
        if (k < 65) return Falling;
        if (k < 72) return FirstTrendZero;
        if (k < 76) return Opposite;
        if (k < 94) return Edges;
        return Tiny;
    }();
    // Indexed by style, so the order must be that of the Values enum.
    const char* const names[] = {
        "morbidity",           "integers", "constant", "falling", "first trend value zero",
        "trend crossing zero", "edges",    "tiny"};
    plan.what += std::string(", ") + names[style];
    const double level = r.Between(0, 3000) / 10.0;
    for (int i = 1; i <= count; ++i) {
        Token t;
        switch (style) {
            case Morbidity: t = m.Number(120 + 2.5 * i + 14 * (r.Unit() - 0.5), 1); break;
            case Integers: t = m.Number(r.Between(0, 30), 0); break;
            case Constant: t = m.Number(level, 1); break;
            case Falling: t = m.Written(1000.0 * std::pow(0.8, i)); break;
            // Values on the line y = i - 1: the fitted trend is 0 at the first year.
            case FirstTrendZero: t = m.Number(i - 1, 0); break;
            // Evenly spaced and symmetric about zero: for four years the values are 30, 10, -10
            // and -30.
            case Opposite: t = m.Number(10.0 * (count + 1 - 2 * i), 0); break;
            case Edges: t = r.Percent(50) ? m.Special() : m.Written(r.Bell() * 50); break;
            // 2^-149 is the smallest single above zero and 2^-126 the smallest normal one, so the
            // exponents run across both the subnormal range and the first normal numbers.
            case Tiny: t = m.Sci(std::ldexp(1.0 + r.Unit(), r.Between(-149, -120))); break;
        }
        if (r.Percent(5)) t = {std::nullopt, Kind::Cancel};
        tokens.push_back(t);
    }
    // The count is tested first because Below(0) would divide by zero. The chosen answer is
    // overwritten, not inserted, so the number of answers still matches the period.
    if (count > 0 && r.Percent(12)) {
        const std::size_t at = valuesFrom + static_cast<std::size_t>(r.Below(count));
        tokens[at] = r.Percent(80) ? m.Rejected() : m.Overflowing();
        plan.what += ", a hostile value";
    }

    // Starts behind the two years, which are already known to convert. An overflow from the edge
    // values may come before the hostile one and then decides the message.
    const EntryEnd end = FirstFailure(tokens, valuesFrom, static_cast<std::size_t>(count), false);
    if (end.error) {
        plan.mustShow = end.error;
        plan.writesNothing = true;
    } else if (!end.unsure && n <= 1) {
        // b is 0/0 for a single year and for a period that runs backwards.
        plan.mustShow = kInvalidShown;
        plan.writesNothing = true;
    } else if (!end.unsure && style == FirstTrendZero && n >= 2 && n <= 30) {
        // Exact sums: b = 1, a = -1, so T[1] = 0 while T[n] is not.
        bool typed = true;
        // A cancelled prompt enters its default, which may leave the line y = i - 1, so the zero
        // at the first year is certain only if every value was typed.
        for (std::size_t k = valuesFrom; k < tokens.size(); ++k)
            typed = typed && tokens[k].kind == Kind::Value;
        if (typed) plan.mustShow = kDivisionShown;
    }
    Finish(plan, tokens);
}

// ---- Samples for the two statistics windows ---------------------------

enum class Sample {
    Clinical,
    SmallIntegers,
    ConstantExact,
    ConstantInexact,
    Mirror,
    Heights,
    Edges,
    Huge,
    Tiny,
    Opposed,
    NearlyConstant,
};
const char* NameOf(Sample s) {
    const char* const names[] = {"clinical", "small integers", "constant whole", "constant 1.1",
                                 "mirror",   "heights",        "edges",          "one huge",
                                 "tiny",     "-3E9 and 3E9",   "nearly constant"};
    // Indexed by the enumerator's position: a new sample needs its name at the same place in the
    // table.
    return names[static_cast<int>(s)];
}

Sample PickSample(Random& r) {
    // The limits are cumulative, so a sample's share is the gap to the limit before it:
    // SmallIntegers gets 46 - 28 = 18 in 100.
    const int k = r.Below(100);
    if (k < 28) return Sample::Clinical;
    if (k < 46) return Sample::SmallIntegers;
    if (k < 52) return Sample::ConstantExact;
    if (k < 56) return Sample::ConstantInexact;
    if (k < 59) return Sample::Mirror;
    if (k < 67) return Sample::Heights;
    if (k < 85) return Sample::Edges;
    if (k < 90) return Sample::Huge;
    if (k < 94) return Sample::Tiny;
    if (k < 97) return Sample::NearlyConstant;
    return Sample::Opposed;
}

int PickCount(Random& r, int dialogsCap) {
    // Returns 0 to 499 values, with extra weight on 0, 1 and 499, where entry or arithmetic takes
    // a special path. Under a cap of 12 every larger size becomes 12, so the entry that ends by
    // itself at 499 is never reached.
    const int k = r.Below(100);
    int n;
    if (k < 5)
        n = 0;
    else if (k < 10)
        n = 1;
    else if (k < 18)
        n = r.Between(2, 3);
    else if (k < 63)
        n = r.Between(4, 30);
    else if (k < 80)
        n = r.Between(31, 120);
    else if (k < 88)
        n = r.Between(400, 498);
    else if (k < 95)
        n = 499;
    else
        n = r.Between(4, 12);
    return std::min(n, dialogsCap);
}

Token SampleValue(Maker& m, Random& r, Sample s, int i, int n, int hugeAt) {
    switch (s) {
        case Sample::Clinical: return m.Number(36.6 + 0.3 * r.Bell(), 2);
        case Sample::SmallIntegers: return m.Number(r.Between(0, 20), 0);
        case Sample::ConstantExact: return m.Number(5, 0);
        case Sample::ConstantInexact: return m.Number(1.1, 1);
        case Sample::Mirror: {
            // The second set is 11 minus each value of the first in reverse order, so the skew
            // changes sign. An even n takes the first set, an odd n the second, and longer samples
            // repeat it.
            const double sets[2][4] = {{1, 2, 3, 10}, {1, 8, 9, 10}};
            return m.Number(sets[n % 2][(i - 1) % 4], 0);
        }
        case Sample::Heights: return m.Number(170 + 8 * r.Bell(), 1);
        case Sample::Edges: return r.Percent(40) ? m.Special() : m.Written(r.Bell() * 1e3);
        case Sample::Huge:
            return i == hugeAt ? m.Number(1e10 * r.Between(1, 9), 0)
                               : m.Number(r.Between(0, 99), 0);
        case Sample::Tiny: return m.Sci(std::ldexp(1.0 + r.Unit(), r.Between(-149, -127)));
        case Sample::Opposed: return m.Number(i % 2 ? -3e9 : 3e9, 0);
        // Values one unit of the last place apart, without an exact binary
        // form: a spread that rounding can make zero or negative.
        case Sample::NearlyConstant: return m.Number(0.3 + 1e-8 * r.Below(3), 9);
    }
    return {};
}

// Samples of ordinary size with no edge texts, so nothing overflows before a zero spread shows
// itself. PlanBasic foretells that error for one value or equal values only on these.
bool Safe(Sample s) {
    return s == Sample::Clinical || s == Sample::SmallIntegers || s == Sample::ConstantExact ||
           s == Sample::ConstantInexact || s == Sample::Mirror || s == Sample::Heights;
}

void PlanBasic(Plan& plan, Maker& m, Random& r, int cap) {
    const int n = PickCount(r, cap);
    const Sample s = PickSample(r);
    // i counts from 1, so 0 matches no value. The test also keeps Between from being called on an
    // empty range.
    const int hugeAt = n > 0 ? r.Between(1, n) : 0;
    plan.what = "basic statistics, " + std::to_string(n) + " values, " + NameOf(s);

    std::vector<Token> tokens;
    for (int i = 1; i <= n; ++i) {
        Token t = SampleValue(m, r, s, i, n, hugeAt);
        if (r.Percent(5)) t = {std::nullopt, Kind::Cancel};
        tokens.push_back(t);
    }
    const int end = r.Below(100);
    if (n == 499) {
        // Entry ends by itself; whatever follows is never asked for.
        if (r.Percent(50)) tokens.push_back({"STOP", Kind::Stop});
    } else if (end < 80) {
        tokens.push_back({"STOP", Kind::Stop});
    } else if (end < 94) {
        tokens.push_back(m.Rejected());
        plan.what += ", a hostile last answer";
    } else {
        tokens.push_back(m.Overflowing());
        plan.what += ", an overflowing last answer";
    }

    // The whole list is scanned, since an edge sample may fail well before the planned last
    // answer; the plan then expects the earlier message.
    const EntryEnd entry = FirstFailure(tokens, 0, tokens.size(), false);
    if (entry.error) {
        plan.mustShow = entry.error;
        plan.writesNothing = true;
    } else if (!entry.unsure) {
        // One cancelled prompt is enough to drop the claims below: 5, 5, 5 with the third
        // cancelled becomes 5, 5, 3, whose spread is not zero.
        bool cancels = false;
        for (const Token& t : tokens) cancels = cancels || t.kind == Kind::Cancel;
        if (n == 0) {
            plan.mustShow = kInvalidShown;  // m1 = 0/0
            plan.writesNothing = true;
        } else if (cancels) {
            // A cancelled prompt enters its index: the sample is no longer the one made.
        } else if (Safe(s) &&
                   (n == 1 || s == Sample::ConstantExact || s == Sample::ConstantInexact)) {
            // M2 = 0: 0/0 at D0 for one value, at A for equal values.
            plan.mustShow = kInvalidShown;
        } else if (s == Sample::Huge || (s == Sample::Opposed && n >= 2)) {
            // A fourth power beyond the single range: 1E10 itself, or the
            // 6E9 between -3E9 and 3E9.
            plan.mustShow = kOverflowShown;
        }
    }
    Finish(plan, tokens);
}

void PlanRegression(Plan& plan, Maker& m, Random& r, int cap) {
    const int n = PickCount(r, cap);
    enum Xs { Ordinals, Years, Halves, Spread, ConstantX, ConstantInexactX, ZeroX, HugeX, EdgeX };
    enum Ys {
        Linear,
        Exponential,
        Decades,
        ZeroY,
        NegativeY,
        ConstantY,
        Steep,
        EdgeY,
        Noise,
        NearlyConstantY
    };
    const Xs xs = [&] {
        const int k = r.Below(100);
        if (k < 25) return Ordinals;
        if (k < 40) return Years;
        if (k < 55) return Halves;
        if (k < 70) return Spread;
        if (k < 75) return ConstantX;
        if (k < 79) return ConstantInexactX;
        if (k < 86) return ZeroX;
        if (k < 90) return HugeX;
        return EdgeX;
    }();
    const Ys ys = [&] {
        const int k = r.Below(100);
        if (k < 35) return Linear;
        if (k < 50) return Exponential;
        if (k < 55) return Decades;
        if (k < 62) return ZeroY;
        if (k < 69) return NegativeY;
        if (k < 73) return ConstantY;
        if (k < 77) return Steep;
        if (k < 90) return EdgeY;
        if (k < 95) return NearlyConstantY;
        return Noise;
    }();
    const char* const xNames[] = {"x 1..n",     "x years",    "x halves",
                                  "x spread",   "x constant", "x constant 1.1",
                                  "one zero x", "one huge x", "x edges"};
    const char* const yNames[] = {"y linear",       "y exponential",    "y decades", "one zero y",
                                  "one negative y", "y constant",       "y steep",   "y edges",
                                  "y noise",        "y nearly constant"};
    plan.what = "regression, " + std::to_string(n) + " pairs, " + xNames[xs] + ", " + yNames[ys];
    // One position serves both axes, so a zero x and a zero y, when drawn together, fall in the
    // same pair.
    const int special = n > 0 ? r.Between(1, n) : 0;
    const double slope = r.Between(-50, 50) / 10.0, intercept = r.Between(-100, 100) / 2.0;
    const double growth = r.Between(1, 30) / 100.0;

    std::vector<Token> tokens;
    std::vector<std::size_t> yAt;
    bool cancels = false;
    for (int i = 1; i <= n; ++i) {
        // Kept beside the text because the linear and exponential y are computed from it. For edge
        // texts it stays i, so y follows the position and not the x typed.
        double x = i;
        Token tx;
        switch (xs) {
            case Ordinals: tx = m.Number(x, 0); break;
            case Years:
                x = 1999 + i;
                tx = m.Number(x, 0);
                break;
            case Halves:
                x = 0.5 * i;
                tx = m.Number(x, 1);
                break;
            case Spread:
                x = r.Between(100, 10000) / 100.0;
                tx = m.Number(x, 2);
                break;
            case ConstantX:
                x = 3;
                tx = m.Number(x, 0);
                break;
            case ConstantInexactX:
                x = 1.1;
                tx = m.Number(x, 1);
                break;
            case ZeroX:
                x = i == special ? 0 : i;
                tx = m.Number(x, 0);
                break;
            case HugeX:
                x = i == special ? 1e10 : i;
                tx = m.Number(x, 0);
                break;
            case EdgeX: tx = r.Percent(40) ? m.Special() : m.Written(r.Bell() * 100); break;
        }
        Token ty;
        switch (ys) {
            case Linear: ty = m.Number(slope * x + intercept + r.Bell(), 3); break;
            // x is held at 300, so the exponent is at most 0.30 * 300 = 90. That gives about
            // 2.4e39, which KindOf marks as an overflow; without the limit an x of 1e10 would give
            // infinity, whose text is no number.
            case Exponential: ty = m.Written(2.0 * std::exp(growth * std::min(x, 300.0))); break;
            case Decades: ty = m.Number(std::pow(10.0, std::min(i, 30)), 0); break;
            case ZeroY: ty = m.Number(i == special ? 0 : 1 + i, 0); break;
            case NegativeY: ty = m.Number(i == special ? -5 : 1 + i, 0); break;
            case ConstantY: ty = m.Number(7, 0); break;
            case Steep: ty = m.Written(i == 1 ? 1.0 : 1e38); break;
            case EdgeY: ty = r.Percent(40) ? m.Special() : m.Written(r.Bell() * 100); break;
            case Noise: ty = m.Number(r.Bell() * 10, 2); break;
            case NearlyConstantY: ty = m.Number(2.3 + 1e-7 * r.Below(2), 8); break;
        }
        if (r.Percent(4)) tx = {std::nullopt, Kind::Cancel};
        if (r.Percent(4)) ty = {std::nullopt, Kind::Cancel};
        // Tested after both replacements, as either axis may be cancelled on its own.
        cancels = cancels || !tx.answer || !ty.answer;
        tokens.push_back(tx);
        yAt.push_back(tokens.size());
        tokens.push_back(ty);
    }
    const int end = r.Below(100);
    if (n == 499) {
        if (r.Percent(50)) tokens.push_back({"STOP", Kind::Stop});
    } else if (end < 78) {
        tokens.push_back({"STOP", Kind::Stop});
    } else if (end < 84) {
        // The stop word is no number at the Y prompt.
        tokens.push_back(m.Number(n + 1, 0));
        tokens.push_back({"STOP", Kind::Bad});
        plan.what += ", STOP for a Y";
    } else if (end < 96) {
        // With the extra x the hostile text falls at the Y prompt, without it at the X prompt, so
        // both are tried.
        if (r.Percent(50)) tokens.push_back(m.Number(n + 1, 0));
        tokens.push_back(m.Rejected());
        plan.what += ", a hostile last answer";
    } else {
        tokens.push_back(m.Overflowing());
        plan.what += ", an overflowing last answer";
    }

    const EntryEnd entry = FirstFailure(tokens, 0, tokens.size(), false);
    if (entry.error) {
        plan.mustShow = entry.error;
        plan.writesNothing = true;
    } else if (!entry.unsure && !cancels) {
        // The branches below cover only pairs of styles whose first error is certain. Decades
        // reaches 1e30 and Steep 1e38, and edge texts can be anything, so with these another error
        // could come first and no claim is made.
        const bool plainX = xs == Ordinals || xs == Halves;
        if (n == 0) {
            plan.mustShow = kInvalidShown;  // 0/0 in the correlation
            plan.writesNothing = true;
        } else if (n >= 2 && xs == ConstantX && ys != EdgeY && ys != Steep && ys != Decades) {
            plan.mustShow = kInvalidShown;  // Cuu = 0 and Cuv = 0
        } else if (n >= 3 && plainX && ys == ZeroY) {
            plan.mustShow = kDivisionShown;  // 1/y in the first formula
        } else if (xs == HugeX && ys != EdgeY && ys != Steep && ys != Decades &&
                   ys != Exponential) {
            plan.mustShow = kOverflowShown;  // x^4 in the data pass
        }
    }
    Finish(plan, tokens);
}

// Hover is listed twice, so it is drawn twice as often as each other move, 2 times in 11.
constexpr Move kMoves[] = {
    Move::ShowHelp,  Move::ShowLauncher,  Move::ShowBasic,  Move::ShowRegression,
    Move::CloseHelp, Move::CloseLauncher, Move::CloseBasic, Move::CloseRegression,
    Move::Hover,     Move::Hover,         Move::Type};

}  // namespace

const char* Name(Analysis analysis) {
    switch (analysis) {
        case Analysis::Trend: return "trend";
        case Analysis::Basic: return "basic statistics";
        case Analysis::Regression: return "regression";
    }
    return "";
}

const char* Name(Move move) {
    const char* const names[] = {
        "show help",  "show launcher",   "show basic statistics",  "show regression",
        "close help", "close launcher",  "close basic statistics", "close regression",
        "hover",      "type into a memo"};
    // Indexed by the enumerator's value without a bounds check, so the table must follow the order
    // of Move.
    return names[static_cast<int>(move)];
}

// The same arguments always give the same plan, so a failing run can be repeated alone from its
// seed and number. The two are multiplied by different odd constants before they are joined, which
// keeps neighbouring runs from starting at neighbouring states.
Plan MakePlan(std::uint64_t seed, int run, const std::string& separator, int dialogPercent) {
    Random r(seed * 0x9E3779B97F4A7C15ULL ^
             static_cast<std::uint64_t>(run) * 0xD1B54A32D192ED03ULL);
    Plan plan;
    plan.analysis = static_cast<Analysis>(r.Below(3));
    if (r.Percent(30))
        for (int k = r.Between(1, 3); k > 0; --k) plan.moves.push_back(r.Pick(kMoves));

    // Few prompts go through the real dialog: each one costs a modal loop.
    plan.throughDialogs = r.Percent(dialogPercent);
    // Counts values or pairs, not prompts: 12 pairs already take 24 prompts before the closing
    // answers.
    const int cap = plan.throughDialogs ? 12 : 499;
    // The last argument is fixed before the trend check below can withdraw the dialogs. Such a
    // plan is then scripted but has no NUL text, which does no harm.
    Maker maker(r, Notation{separator, separator == "." ? "," : "."}, !plan.throughDialogs);
    switch (plan.analysis) {
        case Analysis::Trend:
            PlanTrend(plan, maker, r);
            // PlanTrend takes no cap, so its length is judged afterwards: beyond two years and 38
            // values the run is scripted instead.
            if (plan.throughDialogs && plan.answers.size() > 40) plan.throughDialogs = false;
            break;
        case Analysis::Basic: PlanBasic(plan, maker, r, cap); break;
        case Analysis::Regression: PlanRegression(plan, maker, r, cap); break;
    }
    return plan;
}

}  // namespace olv::soak
