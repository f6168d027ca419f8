/*
 * Builds an edit's context menu afresh at each request instead of keeping one. The request signal
 * leads to MemoContextMenu, which extends the edit's standard menu with a copy-all entry and with
 * those actions hung on the edit that carry a marker property. AddMemoMenuAction sets that marker,
 * so entries may be added before or after the menu is attached.
 */
#include "memo/MemoMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include <memory>

#include "desktop/GuardedHandler.h"
#include "memo/Memo.h"

namespace olv {
namespace {

constexpr const char* kOwnEntry = "olvestraMemoEntry";

}  // namespace

void AttachMemoMenu(QPlainTextEdit* memo) {
    // The policy doubles as the mark of an attached menu: a second connection would open two
    // menus, one after the other.
    if (memo->contextMenuPolicy() == Qt::CustomContextMenu) return;
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo, [memo](const QPoint& pos) {
        RunGuarded([&] {
            const std::unique_ptr<QMenu> menu(MemoContextMenu(memo, pos));
            menu->exec(memo->viewport()->mapToGlobal(pos));
        });
    });
}

void AddMemoMenuAction(QPlainTextEdit* memo, const QString& text, const QString& name,
                       std::function<void()> handler) {
    auto* action = new QAction(text, memo);
    action->setObjectName(name);
    action->setProperty(kOwnEntry, true);
    QObject::connect(action, &QAction::triggered, memo,
                     [handler = std::move(handler)] { RunGuarded(handler); });
    memo->addAction(action);
}

QMenu* MemoContextMenu(QPlainTextEdit* memo, const QPoint& pos) {
    QMenu* menu = memo->createStandardContextMenu(pos);
    menu->setObjectName(QStringLiteral("MemoMenu"));
    menu->addSeparator();
    QAction* all = menu->addAction(QStringLiteral("Копировать всё"));
    all->setObjectName(QStringLiteral("CopyAll"));
    all->setEnabled(MemoLineCount(memo) > 0);
    QObject::connect(all, &QAction::triggered, memo, [memo] { CopyAllOf(memo); });
    // The edit stays the parent of these actions, so deleting the menu after it closes leaves them
    // for the next one.
    for (QAction* own : memo->actions())
        if (own->property(kOwnEntry).toBool()) menu->addAction(own);
    return menu;
}

void CopyAllOf(const QPlainTextEdit* memo) {
    // Read through the memo, so that lines appended in this turn of the event
    // loop are copied too.
    QGuiApplication::clipboard()->setText(MemoLines(memo).join(QLatin1Char('\n')));
}

}  // namespace olv
