// What assistive technology reads from the program's own kinds of controls,
// on controls of their own: a frame, a chart, a header standing on its own
// (and one inside a table, left to Qt), a status bar named by its hint.
#include "desktop/Accessibility.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAccessible>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QWidget>

namespace olv {
namespace {

TEST(Accessibility, APlainWindowExposedAsAFrameIsAWindowNamedByItsCaption) {
    InstallAccessibility();
    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Окно"));
    ExposeAsFrame(&frame);
    // This window never goes through ExposeAsFrame. It is the control case: its role must not be
    // Window, so the role seen on the frame comes from that call and not from a default for every
    // QWidget.
    QWidget plain;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&frame);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Окно"));
    EXPECT_NE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Window);
}

TEST(Accessibility, AChartIsAChartNamedByItsAccessibleName) {
    InstallAccessibility();
    QCustomPlot chart;
    chart.setAccessibleName(QStringLiteral("Диаграмма"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Chart);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Диаграмма"));
}

TEST(Accessibility, AHeaderOnItsOwnIsARowOfColumnHeadersInTheOrderShown) {
    InstallAccessibility();
    QWidget window;
    auto* header = new QHeaderView(Qt::Horizontal, &window);
    // No rows are needed, since the header takes its sections from the model's three columns
    // alone.
    QStandardItemModel model(0, 3);
    const QStringList texts = {QStringLiteral("Год"), QStringLiteral("Y"), QStringLiteral("X")};
    for (int k = 0; k < 3; ++k) model.setHeaderData(k, Qt::Horizontal, texts[k]);
    header->setModel(&model);
    header->setGeometry(0, 0, 300, 20);
    // Logical sections 0, 1 and 2 get widths 60, 70 and 80, so a width tells which section a child
    // stands for.
    for (int k = 0; k < 3; ++k) header->resizeSection(k, 60 + 10 * k);
    // Only the visual order changes: logical sections now stand as 2, 0, 1, with widths 80, 60,
    // 70. The model's order differs from the shown one at each position, so children listed in
    // logical order would fail on all three.
    header->moveSection(2, 0);  // shown: X, Год, Y
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(header);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::Row);
    ASSERT_EQ(row->childCount(), 3);
    const char* shown[] = {"X", "Год", "Y"};
    const int widths[] = {80, 60, 70};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(shown[i]);
        QAccessibleInterface* section = row->child(i);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(section->text(QAccessible::Name), QString::fromUtf8(shown[i]));
        EXPECT_EQ(section->rect().width(), widths[i]);
        // The index has to lead back to the same visual position that child() was asked for.
        EXPECT_EQ(row->indexOfChild(section), i);
    }

    // A table's own header stays Qt's.
    QTableView table;
    table.setModel(&model);
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(table.horizontalHeader());
    ASSERT_NE(own, nullptr);
    // The model has three columns, so a count of three here would mean the table's header had been
    // given the row of column headers tested above.
    EXPECT_NE(own->childCount(), 3);
}

TEST(Accessibility, AStatusBarIsNamedByItsHintAndByItsNameWithoutOne) {
    QStatusBar bar;
    NameStatusBar(&bar, QStringLiteral("Строка состояния"));
    EXPECT_EQ(bar.accessibleName(), QStringLiteral("Строка состояния"));
    // No events are processed between the message and the check, so the name has to follow the
    // message at once.
    bar.showMessage(QStringLiteral("подсказка"));
    EXPECT_EQ(bar.accessibleName(), QStringLiteral("подсказка"));
    // The name given to NameStatusBar has to outlast the hint, as it returns once the message is
    // cleared.
    bar.clearMessage();
    EXPECT_EQ(bar.accessibleName(), QStringLiteral("Строка состояния"));
}

}  // namespace
}  // namespace olv
