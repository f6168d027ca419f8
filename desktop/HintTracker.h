#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace olv {

// The application's current hint: the tool tip of the control under the mouse
// (or of its nearest ancestor inside the window that has one), empty over
// controls without one, in every window of the program. Emits hintChanged
// whenever it changes. One instance, installed on the application.
class HintTracker : public QObject {
    Q_OBJECT
public:
    static HintTracker* Instance();

    QString Hint() const { return hint_; }

    // The hint of a widget as the status line shows it.
    static QString HintOf(const QWidget* widget);

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HintTracker(QObject* parent);
    void SetCurrent(const QWidget* widget);

    QString hint_;
};

}  // namespace olv
