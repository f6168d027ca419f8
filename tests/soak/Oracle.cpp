#include "tests/soak/Oracle.h"

#include <cmath>
#include <cstring>
#include <exception>

#include "analyses/RegressionAnalysis.h"
#include "analyses/ValueEntry.h"
#include "analyses/MomentTexts.h"
#include "analyses/TrendAnalysis.h"
#include "core/Conversions.h"
#include "core/Exception.h"
#include "core/FloatFaults.h"
#include "core/Notices.h"
#include "core/Prompt.h"

namespace olv::soak {

bool operator==(const Point& a, const Point& b) {
    const bool sameValue = (std::isnan(a.value) && std::isnan(b.value)) ||
                           std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
    return sameValue && a.label == b.label && a.colour == b.colour;
}

namespace {

// Collects into the record while it lives: the prompts and their answers,
// and the math notices.
class Collector {
public:
    Collector(RunRecord& record, const std::vector<std::string>& returned) : record_(record) {
        SetPromptResponder([this, &returned](const std::string& c, const std::string& p,
                                             const std::string& d) {
            record_.prompts.push_back({c, p, d});
            return next_ < returned.size() ? returned[next_++] : std::string("STOP");
        });
        SetMathNoticeHandler([this](const std::string& t) { record_.notices.push_back(t); });
    }
    ~Collector() {
        SetPromptResponder(nullptr);
        SetMathNoticeHandler(nullptr);
    }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    LineSink Lines(const char* target) {
        auto* lines = &record_.lines[target];
        return [lines](const std::string& line) { lines->push_back(line); };
    }
    PointSink Points(const char* target) {
        auto* points = &record_.points[target];
        return [points](double v, const std::string& label, Colour c) {
            points->push_back({v, label, c});
        };
    }

private:
    RunRecord& record_;
    std::size_t next_ = 0;
};

void Trend(Collector& c) {
    const TrendOutput out{
        c.Lines("Form1/Memo1"),   c.Lines("Form1/Memo2"),   c.Lines("Form1/Memo3"),
        c.Lines("Form1/Memo4"),   c.Lines("Form1/Memo5"),   c.Lines("Form1/Memo6"),
        c.Lines("Form1/Memo7"),   c.Points("Form1/Series1"), c.Points("Form1/Series2"),
    };
    RunTrendAnalysis(out);
}

// The basic statistics window's run, step by step as the window makes it:
// entry; each value plotted on Series1 before it enters the sums; phase 2;
// the eighteen edits; the conclusion; the deviations on Series2 and Series3.
void Basic(Collector& c, RunRecord& record) {
    SampleBuffer sample;
    const std::int32_t n = EnterValuesUntilStop("введите очередное значение", sample);
    const PointSink values = c.Points("Form2s/Series1");
    SampleMomentsPhase1 phase1;
    for (std::int32_t i = 1; i <= n; ++i) {
        const float x = sample.value[static_cast<std::size_t>(i)];
        values(x, IntegerToText(i), clRed);
        phase1.Add(x);
    }
    const SampleMoments m = phase1.Finish();

    const std::pair<const char*, std::string (*)(const SampleMoments&)> edits[] = {
        {"Edit13", [](const SampleMoments& s) { return NumberToText(s.A); }},
        {"Edit14", [](const SampleMoments& s) { return NumberToText(s.E); }},
        {"Edit1", [](const SampleMoments& s) { return NumberToText(s.m2); }},
        {"Edit12", [](const SampleMoments& s) { return NumberToText(s.D0); }},
        {"Edit15", [](const SampleMoments& s) { return NumberToText(s.U3); }},
        {"Edit16", [](const SampleMoments& s) { return NumberToText(s.U4); }},
        {"Edit2", [](const SampleMoments& s) { return NumberToText(s.m3); }},
        {"Edit3", [](const SampleMoments& s) { return NumberToText(s.m4); }},
        {"Edit4", [](const SampleMoments& s) { return NumberToText(s.m1); }},
        {"Edit11", [](const SampleMoments& s) { return NumberToText(StandardDeviation(s)); }},
        {"Edit5", [](const SampleMoments& s) { return NumberToText(s.M2); }},
        {"Edit10", [](const SampleMoments& s) { return NumberToText(s.D); }},
        {"Edit6", [](const SampleMoments& s) { return NumberToText(s.M3); }},
        {"Edit9", [](const SampleMoments& s) { return IntegerToText(s.N); }},
        {"Edit7", [](const SampleMoments& s) { return NumberToText(s.M4); }},
        {"Edit8", [](const SampleMoments& s) { return NumberToText(s.m1); }},
        {"Edit17", [](const SampleMoments& s) { return NumberToText(s.MIN); }},
        {"Edit18", [](const SampleMoments& s) { return NumberToText(s.MAX); }},
    };
    for (const auto& [edit, value] : edits)
        record.edits.emplace_back(std::string("Form2s/") + edit, value(m));

    WriteNormalityConclusion(m, c.Lines("Form2s/Memo1"));

    const PointSink bars = c.Points("Form2s/Series2");
    const PointSink line = c.Points("Form2s/Series3");
    for (std::int32_t i = 1; i <= n; ++i) {
        const float d = Single(Ext(sample.value[static_cast<std::size_t>(i)]) - m.m1);
        bars(d, IntegerToText(i), clRed);
        line(d, IntegerToText(i), clRed);
    }
}

void Regression(Collector& c) {
    const PairedSample sample = EnterPairedSample();
    RegressionOutput out;
    out.xMoments = c.Lines("Form3/Memo1");
    out.yMoments = c.Lines("Form3/Memo2");
    out.fits = c.Lines("Form3/Memo3");
    out.data = c.Points("Form3/Series1");
    out.dataLine = c.Points("Form3/Series3");
    out.lineCurve = c.Points("Form3/Series2");
    out.curves[kFormulaReciprocal] = c.Points("Form3/Series5");
    out.curves[kFormulaHyperbola] = c.Points("Form3/Series6");
    out.curves[kFormulaRational] = c.Points("Form3/Series4");
    out.curves[kFormulaPower] = c.Points("Form3/Series7");
    out.curves[kFormulaExponential] = c.Points("Form3/Series8");
    RunRegression(sample, out);
}

}  // namespace

RunRecord Expected(Analysis analysis, const std::vector<std::string>& returned) {
    RunRecord record;
    Collector collector(record, returned);
    try {
        switch (analysis) {
            case Analysis::Trend: Trend(collector); break;
            case Analysis::Basic: Basic(collector, record); break;
            case Analysis::Regression: Regression(collector); break;
        }
    } catch (const Exception& e) {
        record.errors.push_back(ErrorBoxText(e.Message()));
    } catch (const std::exception& e) {
        record.unexpected = e.what();
    }
    return record;
}

}  // namespace olv::soak
