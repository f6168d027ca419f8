/*
 * Makes sinks that hold a bare pointer, so the edit must outlive them.
 */
#include "toolkit/EditText.h"

#include <QLineEdit>
#include <QString>

namespace olv {

TextSink TextInto(QLineEdit* edit) {
    return [edit](const std::string& text) {
        edit->setText(QString::fromStdString(text));
        edit->setCursorPosition(0);
    };
}

}  // namespace olv
