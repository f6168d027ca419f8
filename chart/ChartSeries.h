#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "chart/RunExtremes.h"
#include "core/Colours.h"
#include "core/PackedTexts.h"

class QCPAbstractPlottable;

namespace olv {

// Line and bar series draw in their points' colours, a fast-line series in
// its own colour.
enum class SeriesKind { Line, FastLine, Bar };

// One series of a chart: the points appended so far, each with its value,
// label and colour, and the runs they came in. Its x positions are 0, 1, 2,
// ... in order of appending; the chart's horizontal axis shows the labels at
// those positions. A point keeps its value twice (for the chart's plottable
// and for its run extremes), its label packed, and its colour only where it
// differs from the point's before it. Made and fed by its chart
// (chart/Chart.h), which draws it through Plottable().
class ChartSeries : public QObject {
    Q_OBJECT
public:
    ChartSeries(QObject* chart, const QString& name, SeriesKind kind, const QString& title,
                Colour colour);

    SeriesKind Kind() const { return kind_; }
    QString Title() const { return title_; }
    Colour SeriesColour() const { return colour_; }

    int Count() const { return values_.Count(); }
    double Value(int i) const { return values_.Value(i); }
    QString Label(int i) const { return QString::fromStdString(labels_.At(i)); }
    Colour PointColour(int i) const;

    // The point's model only; the chart's AppendPoint also draws it.
    void Append(double value, const std::string& label, Colour colour);

    // The next point appended starts a new run: a line never joins it to the
    // point before it. A series without points, or one whose last run has no
    // points yet, is left as it is.
    void BeginRun() { runPending_ = true; }
    // The first points of the runs after the first, ascending.
    const std::vector<int>& RunStarts() const { return runStarts_; }
    // The end (one past the last point) of the run that holds point i.
    int RunEnd(int i) const;
    // Runs by index: 0 is the first run, RunStarts().size() the last one.
    int RunOf(int i) const;  // the run that holds point i
    int RunBegin(int run) const {
        return run == 0 ? 0 : runStarts_[static_cast<std::size_t>(run - 1)];
    }
    int RunEndOf(int run) const {
        return static_cast<std::size_t>(run) < runStarts_.size()
                   ? runStarts_[static_cast<std::size_t>(run)]
                   : Count();
    }
    // The least and the greatest value of a run's points, kept on append.
    const std::pair<double, double>& RunExtremesOf(int run) const {
        return runExtremes_[static_cast<std::size_t>(run)];
    }
    // Over the runs from .. to - 1 (from < to): the least and the greatest of
    // their least values, and of their greatest values, read from O(log k)
    // numbers for k runs.
    struct RunsSpread {
        std::pair<double, double> leasts, greatests;
    };
    RunsSpread RunsExtremes(int from, int to) const;

    const RunExtremes& Values() const { return values_; }
    bool AllFinite() const { return allFinite_; }
    bool OneColour() const { return oneColour_; }          // every point has the first one's colour
    bool OneColourOfItsOwn() const { return ownColour_; }  // every point has the series' colour

    // Bar series: the value written over each bar, hidden while the bars are
    // too narrow for it to be read.
    void SetMarksVisible(bool visible) { marksVisible_ = visible; }
    bool MarksVisible() const { return marksVisible_; }

    QCPAbstractPlottable* Plottable() const { return plottable_; }
    void SetPlottable(QCPAbstractPlottable* plottable) { plottable_ = plottable; }

private:
    SeriesKind kind_;
    QString title_;
    Colour colour_;
    RunExtremes values_;
    PackedTexts labels_;
    std::vector<std::pair<int, Colour>> colourRuns_;  // (first point, colour), by first point
    std::vector<int> runStarts_;
    std::vector<std::pair<double, double>>
        runExtremes_;  // per run, as RunExtremes::Over gives them
    // The least and the greatest value of every run but the last, whose
    // extremes still change as points are appended.
    RunExtremes closedLeasts_, closedGreatests_;
    QCPAbstractPlottable* plottable_ = nullptr;
    bool runPending_ = false;
    bool marksVisible_ = false;
    bool allFinite_ = true;
    bool oneColour_ = true;
    bool ownColour_ = true;
};

}  // namespace olv
