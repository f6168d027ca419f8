/*
 * Checks what a run added to the windows against their written description, without computing the
 * statistics anew. BrokenPromises wraps a finished run and its gains in a Promises object, which
 * Trend, Basic or Regression then questions: item counts first, then texts, labels, colours and
 * points. Coefficients and the mean are read back from the displayed text, and the points that
 * follow from them are recomputed, so the windows' output must agree with itself. The counts must
 * come first, since later steps index into the lists. PromptsNotAsDescribed stands apart and looks
 * only at the prompts.
 */
#include "tests/soak/Promises.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Colours.h"
#include "core/Conversions.h"
#include "core/Exception.h"
#include "core/FloatFaults.h"

namespace olv::soak {
namespace {

// Lines() and Points() return references, so the empty result for a target without gains needs
// storage that outlives the call.
const std::vector<std::string> kNoLines;
const std::vector<Point> kNoPoints;

class Promises {
public:
    Promises(const WindowRun& run, const Gains& gains) : run_(run), gains_(gains) {}

    const std::vector<std::string>& Lines(const char* target) const {
        const auto it = gains_.lines.find(target);
        return it == gains_.lines.end() ? kNoLines : it->second;
    }
    const std::vector<Point>& Points(const char* target) const {
        const auto it = gains_.points.find(target);
        return it == gains_.points.end() ? kNoPoints : it->second;
    }
    std::string Edit(const char* target) const {
        const auto it = gains_.edits.find(target);
        return it == gains_.edits.end() ? std::string() : it->second;
    }

    // Records a mismatch and carries on, so several wrong counts are reported together. The caller
    // must return on a non-empty broken list before it indexes items.
    void Count(const char* target, std::size_t items, std::size_t due) {
        if (items != due)
            Broken(std::string(target) + " gained " + std::to_string(items) + " items, not " +
                   std::to_string(due));
    }
    void Same(const std::string& what, const std::string& shown, const std::string& due) {
        if (shown != due) Broken(what + " is \"" + shown + "\", not \"" + due + "\"");
    }
    void Same(const std::string& what, const Point& shown, double value, const std::string& label,
              Colour colour) {
        // NaN is unequal to itself, so two NaN values are matched explicitly; other values must be
        // equal without tolerance.
        const bool sameValue =
            (std::isnan(value) && std::isnan(shown.value)) || value == shown.value;
        if (!sameValue || shown.label != label || shown.colour != colour)
            Broken(what + " is (" + NumberToText(shown.value) + ", \"" + shown.label + "\", " +
                   std::to_string(shown.colour) + "), not (" + NumberToText(value) + ", \"" +
                   label + "\", " + std::to_string(colour) + ")");
    }

    // The number a memo line shows after its prefix, as the single it was
    // printed from (fifteen digits bring a single back exactly).
    float Shown(const std::string& line, const std::string& prefix) {
        // rfind with position 0 tries only the start of the line. An empty prefix matches every
        // line, which Trend uses for a bare number.
        if (line.rfind(prefix, 0) != 0) {
            Broken("\"" + line + "\" does not begin with \"" + prefix + "\"");
            return 0;
        }
        const std::string number = line.substr(prefix.size());
        if (number == "NAN") return std::numeric_limits<float>::quiet_NaN();
        if (number == "INF" || number == "-INF")
            return number[0] == '-' ? -std::numeric_limits<float>::infinity()
                                    : std::numeric_limits<float>::infinity();
        return Single(TextToNumber(number));
    }

    const WindowRun& run_;
    const Gains& gains_;
    std::vector<std::string> broken;

private:
    void Broken(std::string what) {
        // Keeps the first eight findings: one wrong coefficient can spoil hundreds of points, and
        // the list only has to show that something failed and where.
        if (broken.size() < 8) broken.push_back(std::move(what));
    }
};

float Entered(const std::string& text) { return Single(TextToNumber(text)); }

void Trend(Promises& p) {
    const std::vector<std::string>& answers = p.run_.returned;
    // The first two answers are the years, the rest the yearly values: 1999, 2002 and four values
    // make six answers and n = 4. Without both years the subtraction would wrap.
    const std::size_t n = answers.size() - 2;
    const std::int64_t first = TextToInteger(answers[0]);
    for (const char* memo : {"Form1/Memo1", "Form1/Memo2", "Form1/Memo3", "Form1/Memo4"})
        p.Count(memo, p.Lines(memo).size(), n);
    p.Count("Form1/Series1", p.Points("Form1/Series1").size(), n);
    p.Count("Form1/Series2", p.Points("Form1/Series2").size(), n);
    p.Count("Form1/Memo5", p.Lines("Form1/Memo5").size(), 2);
    p.Count("Form1/Memo6", p.Lines("Form1/Memo6").size(), 3);
    p.Count("Form1/Memo7", p.Lines("Form1/Memo7").size(), 2);
    // From here on lines and points are indexed, up to n or by fixed numbers, which the counts
    // above have just confirmed.
    if (!p.broken.empty()) return;

    // Y = a + b*x over the year numbers x = 1..n, each trend value a single.
    const float a = p.Shown(p.Lines("Form1/Memo5")[0], "a=");
    const float b = p.Shown(p.Lines("Form1/Memo5")[1], "b=");
    for (std::size_t k = 0; k < n; ++k) {
        const std::string year = std::to_string(first + static_cast<std::int64_t>(k));
        const float y = Entered(answers[2 + k]);
        // The sum is formed in Ext and rounded to single once, at the end; rounding the product
        // first could change the last digit. With a = 10 and b = 0.5, k = 2 gives 3 * 0.5 + 10 =
        // 11.5.
        const float t = Single(Ext(static_cast<long double>(k + 1)) * b + a);
        const std::string at = " of year " + year;
        p.Same("Memo1" + at, p.Lines("Form1/Memo1")[k], year);
        p.Same("Memo2" + at, p.Lines("Form1/Memo2")[k], NumberToText(y));
        p.Same("Memo3" + at, p.Lines("Form1/Memo3")[k], NumberToText(t));
        p.Same("Memo4" + at, p.Lines("Form1/Memo4")[k], NumberToText(Single(Ext(y) - t)));
        p.Same("Series1" + at, p.Points("Form1/Series1")[k], y, year, clRed);
        p.Same("Series2" + at, p.Points("Form1/Series2")[k], t, year, clGreen);
    }

    // The direction by the sign of P, the strength by its size.
    const std::vector<std::string>& growth = p.Lines("Form1/Memo6");
    p.Same("the middle line of Memo6", growth[1], "темп прироста =");
    const float rate = p.Shown(growth[2], "");
    // Limits are inclusive: a rate of -2.5 has size 2.5 and takes the third strength and the
    // falling text, while a size of exactly 2 still takes the second. Zero counts as rising. A NaN
    // fails each comparison and gets the last strength and the falling text.
    const float size = std::fabs(rate);
    const char* strength = size <= 1   ? "тенденция стабильная"
                           : size <= 2 ? "тенденция слабо выраженая"
                           : size <= 3 ? "тенденция умеренно выраженая"
                           : size <= 5 ? "тенденция выраженая"
                                       : "тенденция резко выраженая";
    p.Same("the direction", p.Lines("Form1/Memo7")[0],
           rate >= 0 ? "Заболеваемость имеет тенденцию к повышению"
                     : "Заболеваемость имеет тенденцию к снижению");
    p.Same("the strength", p.Lines("Form1/Memo7")[1], strength);
}

void Basic(Promises& p) {
    const std::vector<std::string>& answers = p.run_.returned;
    // A closing STOP is an answer but not a value, so it is taken off: 3, 5, STOP gives n = 2.
    // When entry ended at its limit, the last answer is a value and stays counted.
    const std::size_t n = answers.size() - (!answers.empty() && answers.back() == "STOP");
    for (const char* series : {"Form2s/Series1", "Form2s/Series2", "Form2s/Series3"})
        p.Count(series, p.Points(series).size(), n);
    const std::vector<std::string>& conclusions = p.Lines("Form2s/Memo1");
    if (conclusions.size() != 1 && conclusions.size() != 2)
        p.Count("Form2s/Memo1", conclusions.size(), 1);
    // With no values the counts of 0 are the whole check: there is no first number to start the
    // minimum and maximum from.
    if (!p.broken.empty() || n == 0) return;

    p.Same("Edit9", p.Edit("Form2s/Edit9"), IntegerToText(static_cast<std::int32_t>(n)));
    p.Same("Edit8", p.Edit("Form2s/Edit8"), p.Edit("Form2s/Edit4"));
    p.Same("Edit10", p.Edit("Form2s/Edit10"), p.Edit("Form2s/Edit5"));
    // The mean is read from its edit, so the deviations are held to the mean on display. For
    // values 2 and 4 with mean 3 they are -1 and 1, in Series2 and Series3 alike.
    const float mean = Entered(p.Edit("Form2s/Edit4"));
    float low = Entered(answers[0]), high = low;
    for (std::size_t k = 0; k < n; ++k) {
        const float x = Entered(answers[k]);
        low = std::fmin(low, x);
        high = std::fmax(high, x);
        const std::string label = std::to_string(k + 1);
        const float deviation = Single(Ext(x) - mean);
        p.Same("Series1 at " + label, p.Points("Form2s/Series1")[k], x, label, clRed);
        p.Same("Series2 at " + label, p.Points("Form2s/Series2")[k], deviation, label, clRed);
        p.Same("Series3 at " + label, p.Points("Form2s/Series3")[k], deviation, label, clRed);
    }
    p.Same("Edit17", p.Edit("Form2s/Edit17"), NumberToText(low));
    p.Same("Edit18", p.Edit("Form2s/Edit18"), NumberToText(high));

    const std::string normal = "Закон распределения чисел можно считать нормальным";
    const std::string departs = "Закон распределения чисел можно отличным от нормального";
    if (conclusions[0] != normal) p.Same("the conclusion", conclusions[0], departs);
    if (conclusions.size() == 2) {
        // Twice only for a sample without skew or excess.
        p.Same("the second conclusion", conclusions[1], normal);
        p.Same("A with two conclusions", p.Edit("Form2s/Edit13"), "0");
        p.Same("E with two conclusions", p.Edit("Form2s/Edit14"), "0");
    }
}

void Regression(Promises& p) {
    const std::vector<std::string>& answers = p.run_.returned;
    std::vector<float> xs, ys;
    // Pairs are collected from the Y prompts, each with the answer just before it as its X.
    // Answers 1, 2, STOP give the one pair (1, 2): the STOP answered an X prompt and has no Y
    // after it.
    for (std::size_t k = 0; k < p.run_.prompts.size(); ++k)
        if (p.run_.prompts[k].prompt == "Введите Y") {
            xs.push_back(Entered(answers[k - 1]));
            ys.push_back(Entered(answers[k]));
        }
    const std::size_t n = xs.size();
    // Thirteen moment lines for each variable, and six fits of five lines in Memo3. Memo4 must
    // gain nothing.
    p.Count("Form3/Memo1", p.Lines("Form3/Memo1").size(), 13);
    p.Count("Form3/Memo2", p.Lines("Form3/Memo2").size(), 13);
    p.Count("Form3/Memo3", p.Lines("Form3/Memo3").size(), 30);
    p.Count("Form3/Memo4", p.Lines("Form3/Memo4").size(), 0);
    // Each series with the colour its points are passed.
    const struct {
        const char* name;
        Colour colour;
    } series[] = {{"Form3/Series1", clRed},   {"Form3/Series3", clRed},
                  {"Form3/Series2", clGreen}, {"Form3/Series5", clYellow},
                  {"Form3/Series6", clBlue},  {"Form3/Series4", clWhite},
                  {"Form3/Series7", clGray},  {"Form3/Series8", clBlue}};
    for (const auto& s : series) p.Count(s.name, p.Points(s.name).size(), n);
    if (!p.broken.empty()) return;

    const char* const prefixes[] = {
        "m1=", "m2=", "m3=", "m4=", "M2=", "M3=", "M4=", "D=", "D0=", "A=", "E=", "U3=", "U4="};
    // Only the prefixes are compared here. Same() always records in this branch, because a line
    // without the prefix cannot equal the prefix followed by dots.
    for (const char* memo : {"Form3/Memo1", "Form3/Memo2"})
        for (std::size_t k = 0; k < 13; ++k)
            if (p.Lines(memo)[k].rfind(prefixes[k], 0) != 0)
                p.Same(std::string(memo) + " line " + std::to_string(k + 1), p.Lines(memo)[k],
                       std::string(prefixes[k]) + "...");
    for (std::size_t k : {11u, 12u})
        p.Same("the moment line of Y", p.Lines("Form3/Memo2")[k], p.Lines("Form3/Memo1")[k]);
    // M2= is the line at index 4 and D= the one at index 7: M2=1.25 demands D=1.25, compared as
    // text.
    const std::string variance = p.Lines("Form3/Memo1")[4].substr(3);
    p.Same("D of X", p.Lines("Form3/Memo1")[7], "D=" + variance);

    // The linear model, then the five formulas, five lines each.
    const std::vector<std::string>& fits = p.Lines("Form3/Memo3");
    const char* const names[] = {"Линейной зависимости", " зависимость 1/(ax+b)",
                                 " зависимость b+a/x",   " зависимость x/(ax+b)",
                                 " зависимость b*aEx",   " зависимость b*eEax"};
    float a[6], b[6];
    for (int f = 0; f < 6; ++f) {
        p.Shown(fits[5 * f], "r=");
        a[f] = p.Shown(fits[5 * f + 1], "a=");
        b[f] = p.Shown(fits[5 * f + 2], "b=");
        p.Same("a name line", fits[5 * f + 3], names[f]);
        p.Same("a rule", fits[5 * f + 4], "--------------------");
    }
    // Each curve is recomputed from the a and b just read, by the index of its formula in names[]:
    // 0 for Series2, 1 for Series5, 2 for Series6 and 3 for Series4.
    for (std::size_t k = 0; k < n; ++k) {
        const std::string label = NumberToText(xs[k]);
        const Ext x = xs[k];
        const std::string at = " at x=" + label;
        p.Same("Series1" + at, p.Points("Form3/Series1")[k], ys[k], label, clRed);
        p.Same("Series3" + at, p.Points("Form3/Series3")[k], ys[k], label, clRed);
        p.Same("Series2" + at, p.Points("Form3/Series2")[k], Single(Ext(a[0]) * x + b[0]), label,
               clGreen);
        p.Same("Series5" + at, p.Points("Form3/Series5")[k],
               Single(Ext(1.0f) / (Ext(a[1]) * x + b[1])), label, clYellow);
        p.Same("Series6" + at, p.Points("Form3/Series6")[k], Single(Ext(a[2]) / x + b[2]), label,
               clBlue);
        p.Same("Series4" + at, p.Points("Form3/Series4")[k], Single(x / (Ext(a[3]) * x + b[3])),
               label, clWhite);
        // Passing a point's own value as the due value leaves only label and colour to compare.
        // For Series7 and Series8, whose values are not recomputed above, this is the whole point
        // check.
        for (const auto& s : series)
            if (p.Points(s.name)[k].label != label || p.Points(s.name)[k].colour != s.colour)
                p.Same(std::string(s.name) + at, p.Points(s.name)[k], p.Points(s.name)[k].value,
                       label, s.colour);
    }
}

}  // namespace

// Builds the prompts due for as many as were asked, then compares them in order up to the first
// mismatch. The number of prompts is held only to the entry limit: 499 for single values, 998 for
// pairs.
std::vector<std::string> PromptsNotAsDescribed(Analysis analysis, const WindowRun& run) {
    std::vector<test::PromptCall> due;
    const std::size_t asked = run.prompts.size();
    switch (analysis) {
        case Analysis::Trend:
            due.push_back({"Введите", "Введите с какого года производить анализ", "1999"});
            due.push_back({"Введите", "Введите по какой года производить анализ", "2002"});
            if (asked > 2) {
                const std::int64_t first = TextToInteger(run.returned[0]);
                // The default is the year asked about: with 1999 typed first, k = 2 expects 1999
                // and k = 3 expects 2000.
                for (std::size_t k = 2; k < asked; ++k)
                    due.push_back({"Введите", "Введите заболеваемость за очередной год",
                                   std::to_string(first + static_cast<std::int64_t>(k - 2))});
            }
            break;
        case Analysis::Basic:
            for (std::size_t k = 0; k < asked; ++k)
                due.push_back({"введите очередное значение", "введите STOP чтобы закончить ввод",
                               std::to_string(k + 1)});
            break;
        case Analysis::Regression:
            // X, then its Y under the same index.
            for (std::size_t k = 0; k < asked; ++k) {
                const std::string index = std::to_string(k / 2 + 1);
                if (k % 2 == 0)
                    due.push_back({"введите очередное значение X",
                                   "введите STOP чтобы закончить ввод", index});
                else
                    due.push_back({"Введите очередное значение Y", "Введите Y", index});
            }
            break;
    }
    std::vector<std::string> broken;
    if (asked > due.size())
        broken.push_back(std::to_string(asked) + " prompts, not " + std::to_string(due.size()));
    for (std::size_t k = 0; k < asked && k < due.size() && broken.empty(); ++k) {
        const test::PromptCall& c = run.prompts[k];
        if (c.caption != due[k].caption || c.prompt != due[k].prompt ||
            c.defaultText != due[k].defaultText)
            broken.push_back("prompt " + std::to_string(k + 1) + " is \"" + c.caption + "\" \"" +
                             c.prompt + "\" default \"" + c.defaultText + "\", not \"" +
                             due[k].caption + "\" \"" + due[k].prompt + "\" default \"" +
                             due[k].defaultText + "\"");
    }
    // Entry stops by itself at the 499th value: no 500th prompt.
    if (analysis != Analysis::Trend && asked > (analysis == Analysis::Basic ? 499u : 998u))
        broken.push_back(std::to_string(asked) + " prompts: more than 499 values asked for");
    return broken;
}

// Meant for runs that ended without an error, since the checks index the answers as a complete
// entry; Session::Judge calls it under that condition.
std::vector<std::string> BrokenPromises(Analysis analysis, const WindowRun& run,
                                        const Gains& gains) {
    Promises p(run, gains);
    try {
        switch (analysis) {
            case Analysis::Trend: Trend(p); break;
            case Analysis::Basic: Basic(p); break;
            case Analysis::Regression: Regression(p); break;
        }
    } catch (const Exception& e) {
        // Added directly, past the limit of eight in Broken(), so the reason the checks stopped is
        // not lost; earlier findings stay in the list.
        p.broken.push_back("a complete run's output cannot be read back: " + e.Message());
    }
    return p.broken;
}

}  // namespace olv::soak
