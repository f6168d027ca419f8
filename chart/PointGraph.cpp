#include "chart/PointGraph.h"

#include <qcustomplot.h>

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ChartSeries.h"
#include "chart/CoverageStroke.h"
#include "chart/PixelColumns.h"
#include "chart/ThinStroke.h"
#include "desktop/ControlLooks.h"

namespace olv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A linear, left-to-right key axis's mapping between keys and pixels, worked
// out as the axis works it out (the same operations in the same order, so
// to the same bits), without a call for each of the thousands of keys a
// sampling maps.
struct KeyPixels {
    double lower, size, width, left;

    explicit KeyPixels(const QCPAxis* axis)
        : lower(axis->range().lower),
          size(axis->range().size()),
          width(axis->axisRect()->width()),
          left(axis->axisRect()->left()) {}
    double ToPixel(double key) const { return (key - lower) / size * width + left; }
    double ToKey(double pixel) const { return (pixel - left) / width * size + lower; }
    // The axis's own mapping gives the same at a few keys and pixels.
    bool Agrees(const QCPAxis* axis, double firstKey, double lastKey) const {
        for (const double key : {firstKey, lastKey, (firstKey + lastKey) / 2}) {
            const double pixel = static_cast<int>(ToPixel(key));
            if (ToPixel(key) != axis->coordToPixel(key) ||
                ToKey(pixel) != axis->pixelToCoord(pixel) ||
                ToKey(pixel + 1) != axis->pixelToCoord(pixel + 1))
                return false;
        }
        return true;
    }
};

// A value axis's mapping from values to pixels: worked out inline where the
// axis is linear and upright (bottom to top) and agrees at a few values,
// else asked of the axis.
class ValuePixels {
public:
    ValuePixels(const QCPAxis* axis, double low, double high)
        : axis_(axis),
          lower_(axis->range().lower),
          size_(axis->range().size()),
          height_(axis->axisRect()->height()),
          bottom_(axis->axisRect()->bottom()) {
        inline_ = axis->orientation() == Qt::Vertical && axis->scaleType() == QCPAxis::stLinear &&
                  axis->pixelOrientation() == -1;
        for (const double v : {low, high, (low + high) / 2})
            inline_ = inline_ && Inline(v) == axis->coordToPixel(v);
    }
    double operator()(double value) const {
        return inline_ ? Inline(value) : axis_->coordToPixel(value);
    }

private:
    double Inline(double value) const { return bottom_ - (value - lower_) / size_ * height_; }

    const QCPAxis* axis_;
    double lower_, size_, height_, bottom_;
    bool inline_ = false;
};

class PointGraph : public QCPGraph {
public:
    PointGraph(const ChartSeries* series, QCPAxis* key, QCPAxis* value)
        : QCPGraph(key, value), series_(series) {}

    // The points QCustomPlot's adaptive sampling draws where the graph holds
    // at least two points per pixel column (first, least, greatest and last
    // of each column, as QCPGraph::getOptimizedLineData picks them), found
    // from the series' run extremes: the work follows the columns, not the
    // points. Each run is sampled on its own, a point that is not a number
    // between runs. False where QCPGraph draws the points one to one, or
    // where this reckoning does not apply.
    // The casing under a series draws the same lines just before it: the
    // lines of one drawing are kept with what they were worked out from.
    bool SampledLines(QVector<QPointF>& lines) const {
        const SamplingKey key = CurrentKey();
        if (key == cachedKey_) {
            lines = cachedLines_;
            return cachedSampled_;
        }
        cachedSampled_ = WorkOutSampledLines(cachedLines_);
        cachedKey_ = key;
        lines = cachedLines_;
        return cachedSampled_;
    }

private:
    // What the sampled lines follow from: the points held and where the axes put them.
    struct SamplingKey {
        int count = -1;
        std::size_t runs = 0;
        QCPRange keys, values;
        QRect keyRect, valueRect;
        bool operator==(const SamplingKey& o) const {
            return count == o.count && runs == o.runs && keys == o.keys && values == o.values &&
                   keyRect == o.keyRect && valueRect == o.valueRect;
        }
    };

    SamplingKey CurrentKey() const {
        SamplingKey key;
        QCPAxis* keyAxis = this->keyAxis();
        QCPAxis* valueAxis = this->valueAxis();
        if (!keyAxis || !valueAxis) return key;
        key.count = series_->Count();
        key.runs = series_->RunStarts().size();
        key.keys = keyAxis->range();
        key.values = valueAxis->range();
        key.keyRect = keyAxis->axisRect()->rect();
        key.valueRect = valueAxis->axisRect()->rect();
        return key;
    }

    bool WorkOutSampledLines(QVector<QPointF>& lines) const {
        lines.clear();
        QCPAxis* keyAxis = this->keyAxis();
        QCPAxis* valueAxis = this->valueAxis();
        const QSharedPointer<QCPGraphDataContainer> points = data();
        if (!keyAxis || !valueAxis || keyAxis->range().size() <= 0 || points->isEmpty() ||
            lineStyle() != lsLine || !scatterStyle().isNone() || !selection().isEmpty() ||
            !adaptiveSampling() || keyAxis->orientation() != Qt::Horizontal ||
            keyAxis->scaleType() != QCPAxis::stLinear || keyAxis->pixelOrientation() != 1 ||
            !series_->AllFinite() || series_->Count() != points->size())
            return false;
        QCPGraphDataContainer::const_iterator begin, end;
        getVisibleDataBounds(begin, end, QCPDataRange(0, dataCount()).adjusted(-1, 1));
        if (begin == end) return false;
        const int dataCount = static_cast<int>(end - begin);
        const double keyPixelSpan =
            std::abs(keyAxis->coordToPixel(begin->key) - keyAxis->coordToPixel((end - 1)->key));
        int maxCount = std::numeric_limits<int>::max();
        if (2 * keyPixelSpan + 2 < static_cast<double>(std::numeric_limits<int>::max()))
            maxCount = static_cast<int>(2 * keyPixelSpan + 2);
        if (dataCount < maxCount) return false;

        // Point i has key i.
        const int first = static_cast<int>(begin - points->constBegin());
        const int last = static_cast<int>(end - points->constBegin());
        if (begin->key != first || (end - 1)->key != last - 1) return false;
        const KeyPixels pixels(keyAxis);
        if (!pixels.Agrees(keyAxis, first, last - 1)) return false;
        const RunExtremes& values = series_->Values();
        auto columnOf = [&pixels](int key) { return static_cast<int>(pixels.ToPixel(key)); };
        const ValuePixels valuePixels(valueAxis, values.Value(first), values.Value(last - 1));
        // The lines in pixels, as QCPGraph::dataToLines maps the sampled points.
        auto put = [&](double key, double value) {
            lines.append(QPointF(pixels.ToPixel(key), valuePixels(value)));
        };
        // The extremes of points from .. to - 1 of one run: a whole run's are kept by the series.
        auto extremesOf = [&](int run, int from, int to) {
            if (from == series_->RunBegin(run) && to == series_->RunEndOf(run))
                return series_->RunExtremesOf(run);
            return values.Over(from, to);
        };
        int run = series_->RunOf(first);
        const int lastRun = series_->RunOf(last - 1);
        for (int from = first; from < last;) {
            int to = std::min(series_->RunEndOf(run), last);
            // Runs that lie within one pixel column, each reaching into the
            // extent of those before it, are sampled as one: the segments
            // between them lie within their extents and add no pixel.
            const int column = columnOf(from);
            std::pair<double, double> whole;
            bool oneColumn = false;
            if (columnOf(to - 1) == column) {
                oneColumn = true;
                auto [least, greatest] = extremesOf(run, from, to);
                // Many whole runs to the column that all share a value with
                // one another and with those before are merged at once:
                // the walk below would merge each of them.
                const int within = LastRunWithin(run, lastRun, column, last, columnOf);
                if (within > run + 1) {
                    const auto spread = series_->RunsExtremes(run + 1, within + 1);
                    const double low = spread.leasts.second, high = spread.greatests.first;
                    if (low <= high && low <= greatest && high >= least) {
                        least = std::min(least, spread.leasts.first);
                        greatest = std::max(greatest, spread.greatests.second);
                        to = series_->RunEndOf(within);
                        run = within;
                    }
                }
                while (to < last) {
                    const int next = std::min(series_->RunEndOf(run + 1), last);
                    if (columnOf(next - 1) != column) break;
                    const auto [low, high] = extremesOf(run + 1, to, next);
                    if (low > greatest || high < least) break;
                    least = std::min(least, low);
                    greatest = std::max(greatest, high);
                    to = next;
                    ++run;
                }
                whole = {least, greatest};
            }
            if (!lines.isEmpty()) lines.append(QPointF(pixels.ToPixel(from), kNaN));
            SampleRun(pixels, from, to, put, oneColumn ? &whole : nullptr);
            from = to;
            ++run;
        }
        return true;
    }

    // The last run from `run` on, up to `lastRun`, that ends within `column`
    // and by `last` (`run` itself ends there). The runs that do come first:
    // steps of 1, 2, 4, ... runs find a range that holds the last of them
    // (a column holds a few runs, and steps across all of them would cost
    // as many steps for each), bisection finds it there.
    template <typename ColumnOf>
    int LastRunWithin(int run, int lastRun, int column, int last, ColumnOf columnOf) const {
        auto within = [&](int r) {
            const int end = series_->RunEndOf(r);
            return end <= last && columnOf(end - 1) == column;
        };
        int low = run, high = lastRun;
        for (int step = 1; step <= high - low; step *= 2) {
            if (!within(low + step)) {
                high = low + step - 1;
                break;
            }
            low += step;
        }
        while (low < high) {
            const int middle = low + (high - low + 1) / 2;
            if (within(middle))
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    }

protected:
    void draw(QCPPainter* painter) override {
        const bool uniform = series_->Kind() != SeriesKind::Line || series_->OneColourOfItsOwn();
        if (uniform) {
            QVector<QPointF> lines;
            const bool sampled = SampledLines(lines);
            // Only the casing, drawn just before, shares the sampling: none is kept.
            cachedKey_ = SamplingKey{};
            cachedLines_ = QVector<QPointF>();
            if (!sampled && (series_->RunStarts().empty() || !RunLines(lines)))
                return QCPGraph::draw(painter);
            // QCPGraph::draw's steps for a graph with no selection, fill or scatters.
            painter->setBrush(brush());
            painter->setPen(Qt::NoPen);
            drawFill(painter, &lines);
            painter->setPen(pen());
            painter->setBrush(Qt::NoBrush);
            sampled_ = sampled;
            drawLinePlot(painter, lines);
            sampled_ = false;
            if (selectionDecorator()) selectionDecorator()->drawDecoration(painter, selection());
            return;
        }
        const QSharedPointer<QCPGraphDataContainer> points = data();
        if (!keyAxis() || !valueAxis() || points->size() < 2) return;
        applyDefaultAntialiasingHint(painter);
        QPen segmentPen = pen();
        bool penSet = false;
        Colour penColour = 0;
        const std::vector<int>& runStarts = series_->RunStarts();
        auto nextRun = runStarts.begin();
        QPointF previous = coordsToPixels(points->at(0)->key, points->at(0)->value);
        for (int i = 1; i < points->size(); ++i) {
            const auto d = points->at(i);
            const QPointF p = coordsToPixels(d->key, d->value);
            const bool startsRun = nextRun != runStarts.end() && *nextRun == i;
            if (startsRun) ++nextRun;
            if (!startsRun && std::isfinite(d->value) && std::isfinite(points->at(i - 1)->value)) {
                const Colour colour = series_->PointColour(i);
                if (!penSet || colour != penColour) {
                    segmentPen.setColor(ToQColor(colour));
                    painter->setPen(segmentPen);
                    penSet = true;
                    penColour = colour;
                }
                painter->drawLine(previous, p);
            }
            previous = p;
        }
    }

    // A thin line broken between runs is drawn as one path of its stretches.
    // A line wider than a pixel is drawn segment by segment, as QCustomPlot's
    // fast polylines draw it: stroked in one piece, a long line makes one
    // outline polygon whose filling costs many times more than its segments.
    // A sampled line, many of whose segments lie over one another, is drawn
    // to the same pixels by CoverageStroke, a thin one by ThinStroke. A thin
    // line of one run takes the one-pixel polyline, which is fast as it is.
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override {
        if (painter->pen().widthF() <= 1 && series_->RunStarts().empty())
            return QCPGraph::drawLinePlot(painter, lines);
        if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0) return;
        applyDefaultAntialiasingHint(painter);
        if (painter->pen().widthF() <= 1) {
            // One pixel wide as QCustomPlot draws it off a PDF: cosmetic.
            if (!painter->modes().testFlag(QCPPainter::pmVectorized) &&
                qFuzzyCompare(painter->pen().widthF(), 1.0)) {
                QPen cosmetic = painter->pen();
                cosmetic.setWidth(0);
                painter->setPen(cosmetic);
            }
            if (sampled_ && thin_.Draw(painter, lines)) return;
            return DrawStretches(painter, StretchesPath(lines));
        }
        if (sampled_ && stroke_.Draw(painter, lines)) return;
        auto finite = [](const QPointF& p) { return !std::isnan(p.x()) && !std::isnan(p.y()); };
        for (int i = 1; i < lines.size(); ++i)
            if (finite(lines[i - 1]) && finite(lines[i])) painter->drawLine(lines[i - 1], lines[i]);
    }

private:
    // The columns of the points first .. last - 1 of one run, as
    // getOptimizedLineData reduces them: the run of a pixel column ends at
    // the first key at or beyond the column's start key plus a pixel.
    // `whole`, where given, holds the least and the greatest of those points.
    template <typename Put>
    void SampleRun(const KeyPixels& pixels, int first, int last, Put& put,
                   const std::pair<double, double>* whole) const {
        const RunExtremes& values = series_->Values();
        auto startKey = [&pixels](double key) {
            return pixels.ToKey(static_cast<int>(pixels.ToPixel(key)));
        };
        double start = startKey(first);
        double lastEndKey = start;
        const double epsilon = std::abs(start - pixels.ToKey(pixels.ToPixel(start) + 1.0));
        // A column's run ends at the first key at or beyond its start key plus a pixel.
        auto columnEnd = [&](int i) {
            const double limit = start + epsilon;
            return limit < last ? std::max(i + 1, static_cast<int>(std::ceil(limit))) : last;
        };
        ReducePixelColumns(
            values, first, last, columnEnd,
            [&](const PixelColumn& c) {
                if (c.end - c.first >= 2) {
                    if (lastEndKey < start - epsilon)
                        put(start + epsilon * 0.2, values.Value(c.first));
                    put(start + epsilon * 0.25, c.least);
                    put(start + epsilon * 0.75, c.greatest);
                    if (c.end < last && c.end > start + epsilon * 2)
                        put(start + epsilon * 0.8, values.Value(c.end - 1));
                } else {
                    put(c.first, values.Value(c.first));
                }
                lastEndKey = c.end - 1;
                start = startKey(c.end);
            },
            whole);
    }

    // The lines QCPGraph draws of each run on its own, a point that is not a
    // number between runs. False where QCPGraph::draw would draw more than
    // the line.
    bool RunLines(QVector<QPointF>& lines) const {
        if (!keyAxis() || !valueAxis() || keyAxis()->range().size() <= 0 || data()->isEmpty() ||
            lineStyle() != lsLine || !scatterStyle().isNone() || !selection().isEmpty())
            return false;
        const std::vector<int>& runStarts = series_->RunStarts();
        const QPointF gap(kNaN, kNaN);
        int from = 0;
        for (std::size_t r = 0; r <= runStarts.size(); ++r) {
            const int to = r < runStarts.size() ? runStarts[r] : dataCount();
            QVector<QPointF> run;
            getLines(&run, QCPDataRange(from, to));
            if (!run.isEmpty()) {
                if (!lines.isEmpty()) lines.append(gap);
                lines += run;
            }
            from = to;
        }
        return true;
    }

    const ChartSeries* series_;
    bool sampled_ = false;  // drawLinePlot draws a sampled line
    mutable SamplingKey cachedKey_;
    mutable QVector<QPointF> cachedLines_;
    mutable bool cachedSampled_ = false;
    mutable CoverageStroke stroke_;
    mutable ThinStroke thin_;
};

}  // namespace

QCPGraph* MakePointGraph(const ChartSeries* series, QCPAxis* key, QCPAxis* value) {
    return new PointGraph(series, key, value);
}

QPainterPath StretchesPath(const QVector<QPointF>& lines) {
    auto finite = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    QPainterPath path;
    path.reserve(static_cast<int>(lines.size()));
    for (qsizetype i = 0; i < lines.size();) {
        while (i < lines.size() && !finite(lines[i])) ++i;
        qsizetype end = i;
        while (end < lines.size() && finite(lines[end])) ++end;
        if (end - i >= 2) {
            path.moveTo(lines[i]);
            for (qsizetype k = i + 1; k < end; ++k) path.lineTo(lines[k]);
        }
        i = end;
    }
    return path;
}

void DrawStretches(QPainter* painter, const QPainterPath& stretches) {
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(stretches);
    painter->restore();
}

bool SampledLinesOf(const ChartSeries* series, QVector<QPointF>& lines) {
    const auto* graph = dynamic_cast<const PointGraph*>(series->Plottable());
    return graph != nullptr && graph->SampledLines(lines);
}

}  // namespace olv
