/*
 * Supplies Qt's accessibility layer with interfaces for some widgets. Qt calls the installed
 * factory when a widget's interface is first wanted; it answers for windows marked as frames,
 * charts and headers whose parent is no item view, and returns null for the rest. A standalone
 * header makes the interfaces of its sections on demand and keeps their ids until it is destroyed.
 * A window has to be marked before its interface is first asked for, because the role is fixed
 * then.
 */
#include "desktop/Accessibility.h"

#include <qcustomplot.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace olv {
namespace {

// The dynamic property that carries the mark from ExposeAsFrame to ProgramControls.
constexpr const char* kFrame = "olvestraFrame";

// One section of a header: a column header named by its text.
class HeaderSection : public QAccessibleInterface {
public:
    HeaderSection(QHeaderView* header, int logical) : header_(header), logical_(logical) {}

    // Assistive technology can hold a section longer than the header lives or has that many
    // sections; the other methods check this, or header_ alone, before they touch the header.
    bool isValid() const override { return header_ && logical_ < header_->count(); }
    // A section is no QObject, so Qt cannot find its interface through an object; StandaloneHeader
    // registers it and keeps the id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return header_ ? header_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return header_ ? QAccessible::queryAccessibleInterface(header_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid() || !header_->model()) return {};
        return header_->model()->headerData(logical_, header_->orientation()).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QWidget* view = header_->viewport();
        // The viewport position allows for scrolling: a section that starts at 120 in a header
        // scrolled by 50 lies at 70, which is then mapped to the screen.
        const QPoint topLeft =
            view->mapToGlobal(QPoint(header_->sectionViewportPosition(logical_), 0));
        return QRect(topLeft, QSize(header_->sectionSize(logical_), view->height()));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        state.invisible = header_->isSectionHidden(logical_) || !header_->isVisible();
        return state;
    }

private:
    QPointer<QHeaderView> header_;
    int logical_;
};

// A header standing on its own (not part of a table): a row of column
// headers, one per section in the order they are shown.
class StandaloneHeader : public QAccessibleWidget {
public:
    explicit StandaloneHeader(QHeaderView* header) : QAccessibleWidget(header, QAccessible::Row) {}

    // Registering handed the section interfaces to Qt's cache, so they are released by id and not
    // deleted directly. An id of 0 marks a section that was never asked for.
    ~StandaloneHeader() override {
        for (QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Header()->count(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // The list grows but does not shrink, so the ids of sections since removed stay here for
        // the destructor to release.
        if (ids_.size() < static_cast<std::size_t>(childCount()))
            ids_.resize(static_cast<std::size_t>(childCount()), 0);
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (!id) {
            id = QAccessible::registerAccessibleInterface(
                new HeaderSection(Header(), Header()->logicalIndex(index)));
        }
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // Comparing pointers works because child() returns the same registered interface each time
        // it is asked for an index.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* section = child(i);
            if (section && section->rect().contains(x, y)) return section;
        }
        return nullptr;
    }

private:
    QHeaderView* Header() const { return static_cast<QHeaderView*>(widget()); }

    // Mutable because child() is const in Qt's interface and yet fills the list on first use.
    mutable std::vector<QAccessible::Id> ids_;
};

// Asked for every class of an object, most derived first: answers for the
// most derived one only, so that Qt's own interfaces serve everything else.
QAccessibleInterface* ProgramControls(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() && widget->property(kFrame).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (qobject_cast<QCustomPlot*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (auto* header = qobject_cast<QHeaderView*>(widget)) {
        // A header inside a table or tree is left to Qt, whose interface for the view already
        // covers it.
        if (!qobject_cast<QAbstractItemView*>(header->parentWidget()))
            return new StandaloneHeader(header);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&ProgramControls);
}

void ExposeAsFrame(QWidget* window) { window->setProperty(kFrame, true); }

void NameStatusBar(QStatusBar* bar, const QString& name) {
    // A message may be showing already, and messageChanged reports only later changes.
    bar->setAccessibleName(bar->currentMessage().isEmpty() ? name : bar->currentMessage());
    // With the bar as context object, the connection ends when the bar is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(bar, &QStatusBar::messageChanged, bar, [bar, name](const QString& message) {
        bar->setAccessibleName(message.isEmpty() ? name : message);
    });
}

}  // namespace olv
