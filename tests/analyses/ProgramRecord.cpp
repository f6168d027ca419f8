#include "tests/analyses/ProgramRecord.h"

#include <functional>

#include "analyses/BasicStatisticsAnalysis.h"
#include "analyses/MomentTexts.h"
#include "analyses/RegressionAnalysis.h"
#include "analyses/TrendAnalysis.h"
#include "core/Conversions.h"
#include "core/Exception.h"
#include "core/Notices.h"
#include "core/Prompt.h"
#include "stats/TrendFit.h"

namespace olv::test {
namespace {

// Records one run while it lives: the prompts it shows, the math notices,
// and every line, text and point sent to a sink, by target.
class Recording {
public:
    Recording(const std::vector<olvref::Answer>& answers, std::string window,
              const std::string& separator)
        : answers_(answers), window_(std::move(window)), separator_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
        prompt_.SetResponder([this](const PromptQuestion& q) {
            record_.prompts.push_back({q.caption, q.text, q.defaultText});
            if (next_ >= answers_.size()) return PromptReply{"STOP", {}};
            const olvref::Answer& a = answers_[next_++];
            return PromptReply{a ? *a : q.defaultText, {}};
        });
        SetMathNoticeHandler([this](const std::string& t) { record_.notices.push_back(t); });
    }
    ~Recording() {
        SetMathNoticeHandler(nullptr);
        SetDecimalSeparator(separator_);
    }
    Recording(const Recording&) = delete;
    Prompt& Asked() { return prompt_; }
    Recording& operator=(const Recording&) = delete;

    // The sink owns its target name, such as "Form1/Memo1", but points back to this Recording and
    // must not outlive it. The order list keeps the interleaving between targets, which the
    // per-target lines alone would lose.
    LineSink Lines(const char* memo) {
        const std::string target = window_ + "/" + memo;
        return [this, target](const std::string& line) {
            record_.lines[target].push_back(line);
            record_.order.push_back(target);
        };
    }
    // Edits are kept as one sequence of pairs, so a field written twice shows both texts.
    TextSink Edit(const char* edit) {
        const std::string target = window_ + "/" + edit;
        return [this, target](const std::string& text) {
            record_.edits.emplace_back(target, text);
            record_.order.push_back(target);
        };
    }
    PointSink Points(const char* series) {
        const std::string target = window_ + "/" + series;
        return [this, target](double value, const std::string& label, Colour colour) {
            record_.points[target].push_back({value, label, colour});
            record_.order.push_back(target);
        };
    }

    // What was recorded before an error stays in the record. Only the program's own Exception is
    // turned into a result; another type passes through to the test.
    olvref::RunRecord Run(const std::function<void()>& run) {
        try {
            run();
        } catch (const Exception& e) {
            record_.error = e.Message();
        }
        return record_;
    }

private:
    Prompt prompt_;
    std::vector<olvref::Answer> answers_;
    std::size_t next_ = 0;
    std::string window_;
    std::string separator_;  // the one before the run, set again after it
    olvref::RunRecord record_;
};

}  // namespace

olvref::RunRecord ProgramTrendRun(const std::vector<olvref::Answer>& answers,
                                  const std::string& separator) {
    Recording r(answers, "Form1", separator);
    // Filled by position: seven memos, then two series, in the order TrendOutput takes them.
    const TrendOutput out{
        r.Lines("Memo1"), r.Lines("Memo2"),    r.Lines("Memo3"),
        r.Lines("Memo4"), r.Lines("Memo5"),    r.Lines("Memo6"),
        r.Lines("Memo7"), r.Points("Series1"), r.Points("Series2"),
    };
    return r.Run([&] { RunTrendAnalysis(r.Asked(), out); });
}

olvref::RunRecord ProgramBasicStatisticsRun(const std::vector<olvref::Answer>& answers,
                                            const std::string& separator) {
    Recording r(answers, "Form2s", separator);
    BasicStatisticsOutput out;
    out.values = r.Points("Series1");
    // The edit numbers don't follow the moments' order (m1 is in Edit4), and m2 and M2 are
    // separate fields. A swapped name would show up as a difference from the reference.
    out.m2 = r.Edit("Edit1");
    out.m3 = r.Edit("Edit2");
    out.m4 = r.Edit("Edit3");
    out.m1 = r.Edit("Edit4");
    out.M2 = r.Edit("Edit5");
    out.M3 = r.Edit("Edit6");
    out.M4 = r.Edit("Edit7");
    out.mean = r.Edit("Edit8");
    out.N = r.Edit("Edit9");
    out.D = r.Edit("Edit10");
    out.standardDeviation = r.Edit("Edit11");
    out.D0 = r.Edit("Edit12");
    out.A = r.Edit("Edit13");
    out.E = r.Edit("Edit14");
    out.U3 = r.Edit("Edit15");
    out.U4 = r.Edit("Edit16");
    out.MIN = r.Edit("Edit17");
    out.MAX = r.Edit("Edit18");
    out.conclusions = r.Lines("Memo1");
    out.deviationBars = r.Points("Series2");
    out.deviationLine = r.Points("Series3");
    return r.Run([&] { RunBasicStatistics(r.Asked(), out); });
}

olvref::RunRecord ProgramRegressionRun(const std::vector<olvref::Answer>& answers,
                                       const std::string& separator) {
    Recording r(answers, "Form3", separator);
    RegressionOutput out;
    out.xMoments = r.Lines("Memo1");
    out.yMoments = r.Lines("Memo2");
    out.fits = r.Lines("Memo3");
    out.data = r.Points("Series1");
    out.dataLine = r.Points("Series3");
    out.lineCurve = r.Points("Series2");
    // The series numbers don't run in formula order: the rational curve is Series4, before the
    // reciprocal's Series5.
    out.curves[kFormulaReciprocal] = r.Points("Series5");
    out.curves[kFormulaHyperbola] = r.Points("Series6");
    out.curves[kFormulaRational] = r.Points("Series4");
    out.curves[kFormulaPower] = r.Points("Series7");
    out.curves[kFormulaExponential] = r.Points("Series8");
    return r.Run([&] { RunRegressionAnalysis(r.Asked(), out); });
}

std::string ProgramTrendStrength(float p) { return TrendStrength(p); }

bool ProgramIsRising(float p) { return IsRising(p); }

// Returns a list because the conclusion can write more than one line: A = 0 with E = 0 gives the
// normal line twice.
std::vector<std::string> ProgramNormality(float a, double e, double u3, double u4) {
    SampleMoments m;
    m.A = a;
    m.E = e;
    m.U3 = u3;
    m.U4 = u4;
    std::vector<std::string> lines;
    WriteNormalityConclusion(m, [&lines](const std::string& l) { lines.push_back(l); });
    return lines;
}

// Passed on unrounded, since tests compare exactly: n = 4 must give the tabled 0.333333, not 1/3.
double ProgramGrowthExponent(std::int32_t n) { return GrowthExponent(n); }

}  // namespace olv::test
