#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace olv {

// The application's current hint: the tool tip of the control under the mouse
// (or of its nearest ancestor inside the window that has one), empty over
// controls without one, in every window of the program. Emits hintChanged
// whenever it changes. It watches the application's events while it lives;
// the window set owns one and hands it to the window that shows hints.
class HintTracker : public QObject {
    Q_OBJECT
public:
    explicit HintTracker(QObject* parent = nullptr);
    ~HintTracker() override;
    HintTracker(const HintTracker&) = delete;
    HintTracker& operator=(const HintTracker&) = delete;

    QString Hint() const { return hint_; }

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetCurrent(const QWidget* widget);

    QString hint_;
};

}  // namespace olv
