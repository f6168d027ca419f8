/*
 * Records what a scripted analysis shows, computes the statistics shared by the runs, and compares
 * two finished records. Finish runs an analysis body, which draws its input through Ask and
 * EnterValues and sends its results to Line, Edit and Plot; these file each result under its
 * target and also append the target to one common time order. AddPowers builds the sums that
 * MomentsOf turns into moments. A Fault thrown anywhere in the body stops it, and what was
 * recorded up to then is kept. FirstDifference then reports the first place where two such records
 * disagree.
 */
#include "tests/reference/Run.h"

#include <cmath>
#include <cstring>

namespace olvref {

Run::Run(const std::vector<Answer>& answers, std::string window, std::string separator)
    : answers_(answers), window_(std::move(window)), separator_(std::move(separator)) {}

std::string Run::Ask(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText) {
    // The prompt is recorded before the answer is looked up, so the one that meets the end of the
    // script also appears in the record.
    record_.prompts.push_back({caption, prompt, defaultText});
    if (next_ >= answers_.size()) return "STOP";
    const Answer& answer = answers_[next_++];
    return answer ? *answer : defaultText;
}

void Run::Line(const std::string& memo, const std::string& text) {
    const std::string target = window_ + "/" + memo;
    record_.lines[target].push_back(text);
    record_.order.push_back(target);
}

void Run::Edit(const std::string& edit, const std::string& text) {
    const std::string target = window_ + "/" + edit;
    // Edits form one list, not a map by target, so a second write to the same edit is kept beside
    // the first.
    record_.edits.emplace_back(target, text);
    record_.order.push_back(target);
}

void Run::Plot(const std::string& series, const Num& value, const std::string& label,
               std::uint32_t colour) {
    const std::string target = window_ + "/" + series;
    record_.points[target].push_back({value.ToHostDouble(), label, colour});
    record_.order.push_back(target);
}

RunRecord Run::Finish(const std::function<void()>& body) {
    {
        // The math library's notices go straight into the record, but only while this block lasts.
        NoticeScope notices(record_.notices);
        try {
            body();
        } catch (const Fault& fault) {
            record_.error = fault.message;
        }
    }
    return record_;
}

std::vector<Num> EnterValues(Run& run, const std::string& caption,
                             const std::function<void(std::int32_t)>& afterEach) {
    std::vector<Num> values;
    // After 499 values the loop ends without another prompt. A cancelled prompt returns its
    // default, the index, so cancelling the third one enters the value 3.
    for (std::int32_t i = 1; i <= 499; ++i) {
        const std::string text =
            run.Ask(caption, "введите STOP чтобы закончить ввод", IntegerText(i));
        // The match is exact, including case; any other text is read as a number.
        if (text == "STOP") break;
        values.push_back(ToSingle(run.Read(text)));
        if (afterEach) afterEach(i);
    }
    return values;
}

// Each power is multiplied from left to right in extended precision, and only the sum is rounded
// to single. Adding 3 to empty sums gives 3, 9, 27 and 81.
void AddPowers(PowerSums4& s, const Num& x) {
    s.s1 = ToSingle(x + s.s1);
    s.s2 = ToSingle(x * x + s.s2);
    s.s3 = ToSingle(x * x * x + s.s3);
    s.s4 = ToSingle(x * x * x * x + s.s4);
}

// The values 2, 2, 2, 6 shift to 0, 0, 0, 4, so t1..t4 are 1, 4, 16, 64. Then M2 = 4 - 1 = 3, M3 =
// 16 - 12 + 2 = 6, M4 = 64 - 64 + 24 - 3 = 21 and D0 = 4*3/3 = 4. Both sums must come from the
// same count values; a count of 0 faults at m1.
Moments MomentsOf(const PowerSums4& raw, const PowerSums4& shifted, std::int32_t count) {
    Moments m;
    m.n = count;
    const Num n(count);
    m.m1 = ToSingle(raw.s1 / n);
    m.m2 = ToSingle(raw.s2 / n);
    m.m3 = ToSingle(raw.s3 / n);
    m.m4 = ToSingle(raw.s4 / n);
    const Num t1 = ToSingle(shifted.s1 / n);
    const Num t2 = ToSingle(shifted.s2 / n);
    const Num t3 = ToSingle(shifted.s3 / n);
    const Num t4 = ToSingle(shifted.s4 / n);

    m.M2 = ToSingle(t2 - t1 * t1);
    m.nearTie = PowNearDoubleTie(t1, Num(3), 0.02) || PowNearDoubleTie(t1, Num(4), 0.02);
    const Num t1Cubed = Pow(t1, Num(3));
    // Every operation rounds to 64 bits, so regrouping the terms here or in M4 could change the
    // last digits.
    m.M3 = ToSingle((t3 - Num(3) * t1 * t2) + Num(2) * t1Cubed);
    const Num t1Fourth = Pow(t1, Num(4));
    m.M4 = ToSingle(((t4 - Num(4) * t1 * t3) + Num(6) * t1 * t1 * t2) - Num(3) * t1Fourth);
    m.D = m.M2;
    // With one value this is 0/0 and faults.
    m.D0 = ToSingle(n * m.M2 / (n - Num(1)));
    const Num root = Pow(m.M2, Num::DoubleFromDecimal("1.5"));
    // Equal values make M3 and root both 0, so the run faults here.
    m.A = ToSingle(m.M3 / root);

    m.U3 = ToDouble(Sqrt(ToDouble(Num(6) * (n - Num(1)) / ((n + Num(1)) * (n + Num(3))))));
    // For n = 4 this is 24*4*2*1 = 192 over 3*3*7*9 = 567, and U4 is about 0.58. The factors n-2
    // and n-3 make it zero for two or three values.
    const Num u4Numerator = ToDouble(Num(24) * n * (n - Num(2)) * (n - Num(3)));
    const Num u4Denominator = ToDouble((n - Num(1)) * (n - Num(1)) * (n + Num(3)) * (n + Num(5)));
    m.U4 = ToDouble(Sqrt(ToDouble(u4Numerator / u4Denominator)));

    // E is stored as a double, while A is rounded to single.
    m.E = ToDouble(m.M4 / (m.M2 * m.M2) - Num(3));
    return m;
}

bool operator==(const Point& a, const Point& b) {
    // Comparing the bytes tells +0 from -0, which == would treat as equal; not-a-numbers are
    // matched first because their bits may differ.
    const bool sameValue = (std::isnan(a.value) && std::isnan(b.value)) ||
                           std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
    return sameValue && a.label == b.label && a.colour == b.colour;
}

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string PointText(const Point& p) {
    char value[64];
    // Seventeen significant digits are enough to tell any two different doubles apart in the
    // message.
    std::snprintf(value, sizeof value, "%.17g", p.value);
    return std::string("{") + value + ", " + Quoted(p.label) + ", " + std::to_string(p.colour) +
           "}";
}

template <typename T, typename Show>
std::string FirstOf(const std::string& what, const std::vector<T>& e, const std::vector<T>& a,
                    Show show) {
    // Runs to the end of the longer list, so a missing or extra item is reported at its position,
    // counted from 1.
    for (std::size_t i = 0; i < e.size() || i < a.size(); ++i) {
        if (i >= e.size())
            return what + " " + std::to_string(i + 1) + ": expected nothing, got " + show(a[i]);
        if (i >= a.size())
            return what + " " + std::to_string(i + 1) + ": expected " + show(e[i]) +
                   ", got nothing";
        if (!(e[i] == a[i]))
            return what + " " + std::to_string(i + 1) + ": expected " + show(e[i]) + ", got " +
                   show(a[i]);
    }
    return {};
}

template <typename T, typename Show>
std::string FirstOfMap(const std::string& what, const std::map<std::string, std::vector<T>>& e,
                       const std::map<std::string, std::vector<T>>& a, Show show) {
    // The union of both key sets, so a target present in only one record is compared too. The map
    // sorts it, so the first difference is the first by target name, not by time.
    std::map<std::string, bool> targets;
    for (const auto& [k, v] : e) targets[k] = true;
    for (const auto& [k, v] : a) targets[k] = true;
    // Stands in for an absent target, which therefore equals one with an empty list.
    static const std::vector<T> none;
    for (const auto& [target, unused] : targets) {
        const auto ie = e.find(target);
        const auto ia = a.find(target);
        const std::string d = FirstOf(target + " " + what, ie == e.end() ? none : ie->second,
                                      ia == a.end() ? none : ia->second, show);
        if (!d.empty()) return d;
    }
    return {};
}

}  // namespace

RunRecord Without(const RunRecord& record, const std::vector<std::string>& targets) {
    // The copy keeps its order list whole, so two records filtered this way still differ if the
    // dropped targets were written at different times.
    RunRecord r = record;
    for (const std::string& t : targets) {
        r.lines.erase(t);
        r.points.erase(t);
        std::erase_if(r.edits, [&t](const auto& e) { return e.first == t; });
    }
    return r;
}

std::string FirstDifference(const RunRecord& e, const RunRecord& a) {
    const auto text = [](const std::string& s) { return Quoted(s); };
    std::string d = FirstOf("prompt", e.prompts, a.prompts, [](const PromptShown& p) {
        return "[" + Quoted(p.caption) + ", " + Quoted(p.prompt) + ", " + Quoted(p.defaultText) +
               "]";
    });
    if (d.empty()) d = FirstOfMap("line", e.lines, a.lines, text);
    if (d.empty()) d = FirstOfMap("point", e.points, a.points, PointText);
    if (d.empty())
        d = FirstOf("edit", e.edits, a.edits, [](const std::pair<std::string, std::string>& p) {
            return p.first + "=" + Quoted(p.second);
        });
    if (d.empty()) d = FirstOf("notice", e.notices, a.notices, text);
    if (d.empty() && e.error != a.error)
        d = "error: expected " + (e.error ? Quoted(*e.error) : "none") + ", got " +
            (a.error ? Quoted(*a.error) : "none");
    // Reached only when all contents agree, so a difference here is one of sequence between
    // controls. The nearTies lists are not compared.
    if (d.empty()) d = FirstOf("write", e.order, a.order, text);
    return d;
}

}  // namespace olvref
