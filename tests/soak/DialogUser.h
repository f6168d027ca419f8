#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/soak/Plans.h"

namespace olv::soak {

// A user at the real modal dialogs of one run, while it lives: it types each
// answer into the prompt dialog and confirms it with "OK" or Enter, or leaves
// it with "Cancel", Esc or the close button (after typing something else, at
// times); and it reads and confirms every message box. `ways` varies how.
// A prompt beyond the answers gets "STOP".
class DialogUser : public QObject {
public:
    DialogUser(const std::vector<Answer>& answers, std::uint64_t ways);
    ~DialogUser() override;

    // The texts of the message boxes, in the order they were shown.
    const std::vector<std::string>& Boxes() const { return boxes_; }
    // Modal windows it did not expect, closed unanswered.
    const std::vector<std::string>& Strays() const { return strays_; }

private:
    void Look();

    const std::vector<Answer>& answers_;
    std::uint64_t ways_;
    std::size_t next_ = 0;
    QPointer<QWidget> answered_;  // the dialog answered last, and when
    QElapsedTimer answeredAt_;
    std::vector<std::string> boxes_;
    std::vector<std::string> strays_;
    QTimer timer_;
};

}  // namespace olv::soak
