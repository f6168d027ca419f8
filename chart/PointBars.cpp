#include "chart/PointBars.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ChartSeries.h"
#include "chart/PixelColumns.h"
#include "core/Conversions.h"
#include "desktop/ControlLooks.h"

namespace olv {
namespace {

// Bars in their points' colours, with the value over each bar while the bars
// are wide enough for it.
class PointBars : public QCPBars {
public:
    PointBars(const ChartSeries* series, QCPAxis* key, QCPAxis* value)
        : QCPBars(key, value), series_(series) {}

protected:
    void draw(QCPPainter* painter) override {
        if (!keyAxis() || !valueAxis() || data()->isEmpty()) return;
        QCPBarsDataContainer::const_iterator begin, end;
        getVisibleDataBounds(begin, end);
        if (begin == end) return;
        applyDefaultAntialiasingHint(painter);
        // A bar only a few pixels wide would be all outline.
        const bool outlined = getBarRect(begin->key, begin->value).width() >= 4;
        // Neighbours of one colour go to the painter together: the same rectangles
        // in the same order, without a pen and a brush made for each of them.
        QVector<QRectF> bars;
        Colour barsColour = 0;
        auto paintBars = [&] {
            if (bars.isEmpty()) return;
            const QColor colour = ToQColor(barsColour);
            painter->setPen(outlined ? QPen(colour.darker(150)) : QPen(Qt::NoPen));
            painter->setBrush(colour);
            painter->drawRects(bars.constData(), static_cast<int>(bars.size()));
            bars.clear();
        };
        // Where several bars share a pixel column, the column shows their
        // extent as one bar: what the eye sees, at a cost set by the chart's
        // width rather than by the number of bars held.
        const bool dense = std::abs(keyAxis()->coordToPixel(1) - keyAxis()->coordToPixel(0)) < 1;
        if (dense) painter->setAntialiasing(false);
        if (dense && Columns(begin, end, bars)) {
            barsColour = series_->PointColour(static_cast<int>(begin->key));
            if (!FillJoined(painter, bars, ToQColor(barsColour))) paintBars();
            if (series_->MarksVisible()) DrawMarks(painter, begin, end);
            return;
        }
        QRectF column;
        int columnX = std::numeric_limits<int>::min();
        for (auto it = begin; it != end; ++it) {
            const Colour colour = series_->PointColour(static_cast<int>(it->key));
            const QRectF bar = getBarRect(it->key, it->value).normalized();
            if (dense) {
                const int x = static_cast<int>(std::floor(bar.center().x()));
                if (x == columnX && colour == barsColour) {
                    column = column.united(bar);
                    continue;
                }
                if (columnX != std::numeric_limits<int>::min()) bars.append(column);
                columnX = x;
                column = QRectF(x, bar.top(), 1, bar.height());
            }
            if (colour != barsColour) paintBars();
            barsColour = colour;
            if (!dense) bars.append(bar);
        }
        if (dense && columnX != std::numeric_limits<int>::min()) bars.append(column);
        paintBars();
        if (series_->MarksVisible()) DrawMarks(painter, begin, end);
    }

private:
    QRectF Bar(int i) const { return getBarRect(i, series_->Value(i)).normalized(); }
    int CentreColumn(int i) const { return static_cast<int>(std::floor(Bar(i).center().x())); }

    // The rectangles the loop of draw() makes of bars of one colour, eight or
    // more to a pixel column, one per column, found from the first, second
    // and last bar of each column and the extremes of its values: the work
    // follows the columns, not the bars. False where it does not apply.
    bool Columns(QCPBarsDataContainer::const_iterator begin,
                 QCPBarsDataContainer::const_iterator end, QVector<QRectF>& columns) const {
        const QSharedPointer<QCPBarsDataContainer> points = data();
        const int first = static_cast<int>(begin - points->constBegin());
        const int last = static_cast<int>(end - points->constBegin());
        if (!series_->OneColour() || !series_->AllFinite() || series_->Count() != points->size() ||
            begin->key != first || (end - 1)->key != last - 1 ||
            keyAxis()->orientation() != Qt::Horizontal ||
            keyAxis()->scaleType() != QCPAxis::stLinear || keyAxis()->rangeReversed() ||
            barBelow() || barsGroup())
            return false;
        const double origin = keyAxis()->coordToPixel(0);
        const double step = keyAxis()->coordToPixel(1) - origin;
        // With a few bars to a column, the loop over the bars costs less than
        // finding each column's bounds (and at most a few times the width).
        if (!(step > 0) || step > 1.0 / 8) return false;
        const RunExtremes& values = series_->Values();
        auto columnEnd = [&](int i) {
            // The first bar whose centre lies beyond the column.
            const int guess = static_cast<int>(std::ceil((CentreColumn(i) + 1 - origin) / step));
            return ColumnEndFrom(i, guess, last, [this](int k) { return CentreColumn(k); });
        };
        ReducePixelColumns(values, first, last, columnEnd, [&](const PixelColumn& c) {
            const int x = CentreColumn(c.first);
            const QRectF bar = Bar(c.first);
            if (c.end - c.first == 1) {
                columns.append(QRectF(x, bar.top(), 1, bar.height()));
                return;
            }
            const QRectF high = getBarRect(c.first, c.greatest).normalized();
            const QRectF low = getBarRect(c.first, c.least).normalized();
            const double top = std::min({bar.top(), high.top(), low.top()});
            const double bottom = std::max({bar.bottom(), high.bottom(), low.bottom()});
            const double left = std::min<double>(x, Bar(c.first + 1).left());
            const double right = std::max<double>(x + 1, Bar(c.end - 1).right());
            columns.append(QRectF(left, top, right - left, bottom - top));
        });
        return true;
    }

    // Opaque rectangles filled without smoothing cover the pixels their edges
    // round to. Neighbouring columns that round to the same rows are filled
    // as one rectangle: the same pixels, from a few wide fills instead of
    // one narrow fill per column. False where the painter scales, smooths or
    // blends.
    static bool FillJoined(QCPPainter* painter, const QVector<QRectF>& columns,
                           const QColor& colour) {
        const QTransform transform = painter->transform();
        if (transform.type() > QTransform::TxTranslate || painter->antialiasing() ||
            painter->modes().testFlag(QCPPainter::pmVectorized) || colour.alpha() != 255 ||
            painter->opacity() != 1 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        QVector<QRect> joined;
        for (const QRectF& column : columns) {
            const QRectF r = transform.mapRect(column);
            int x1 = qRound(r.left()), x2 = qRound(r.right()), y1 = qRound(r.top()),
                y2 = qRound(r.bottom());
            if (x2 < x1) std::swap(x1, x2);
            if (y2 < y1) std::swap(y1, y2);
            if (x1 == x2 || y1 == y2) continue;
            if (!joined.isEmpty()) {
                QRect& last = joined.last();
                if (last.top() == y1 && last.bottom() == y2 - 1 && x1 >= last.left() &&
                    x1 <= last.right() + 1) {
                    last.setRight(std::max(last.right(), x2 - 1));
                    continue;
                }
            }
            joined.append(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
        }
        painter->save();
        painter->resetTransform();
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRects(joined.constData(), static_cast<int>(joined.size()));
        painter->restore();
        return true;
    }

    void DrawMarks(QCPPainter* painter, QCPBarsDataContainer::const_iterator begin,
                   QCPBarsDataContainer::const_iterator end) {
        const double spacing = std::abs(keyAxis()->coordToPixel(1) - keyAxis()->coordToPixel(0));
        const QFontMetrics metrics(painter->font());
        for (auto it = begin; it != end; ++it)
            if (metrics.horizontalAdvance(BarMarkText(it->value)) + 4 > spacing) return;
        painter->setPen(Qt::black);
        for (auto it = begin; it != end; ++it) {
            const QRectF bar = getBarRect(it->key, it->value);
            const QString text = BarMarkText(it->value);
            const bool up = it->value >= 0;
            QRectF box(0, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
            box.moveCenter(QPointF(bar.center().x(), 0));
            box.moveTop(up ? bar.top() - box.height() - 2 : bar.bottom() + 2);
            painter->fillRect(box, QColor(255, 255, 225));
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }

    const ChartSeries* series_;
};

}  // namespace

QString BarMarkText(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QString::fromStdString(DecimalSeparator()));
}

QCPBars* MakePointBars(const ChartSeries* series, QCPAxis* key, QCPAxis* value) {
    return new PointBars(series, key, value);
}

}  // namespace olv
