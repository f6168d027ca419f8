#pragma once

#include <QByteArray>
#include <QClipboard>

#include <optional>

namespace olv {

// The UTF-8 text another program holds as the X clipboard (or the primary
// selection), its bytes as sent (a last NUL dropped, as the toolkit drops it
// from a text): asked for as UTF8_STRING over a connection of its own to the
// display the application runs on, received whole or in increments, so that
// no copy of it as UTF-16 is ever made. nullopt where the application does not
// run on X, owns the clipboard itself, nobody holds it, its holder offers no
// UTF8_STRING, or does not answer within a few seconds: the caller then reads
// the clipboard's text as the toolkit gives it, except, where `unanswered` is
// given and set, after a holder that did not answer (asking it again would
// only wait again).
std::optional<QByteArray> ReadXSelectionUtf8(QClipboard::Mode mode, bool* unanswered = nullptr);

}  // namespace olv
