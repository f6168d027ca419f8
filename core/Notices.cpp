/*
 * Routes each notice or error to its own handler, else to the fallback, else to standard error.
 * The handlers sit in function-local statics, built on first use, so installing one does not
 * depend on the initialization order of source files.
 */
#include "core/Notices.h"

#include <iostream>
#include <utility>

namespace olv {
namespace {

MessageHandler& MathNoticeHandler() {
    static MessageHandler handler;
    return handler;
}

MessageHandler& ErrorDisplayHandler() {
    static MessageHandler handler;
    return handler;
}

MessageHandler& Fallback() {
    static MessageHandler handler;
    return handler;
}

void Deliver(const MessageHandler& handler, const std::string& text) {
    if (handler)
        handler(text);
    else if (Fallback())
        Fallback()(text);
    else
        std::cerr << text << '\n';
}

}  // namespace

void SetUnhandledMessageFallback(MessageHandler fallback) { Fallback() = std::move(fallback); }

void SetMathNoticeHandler(MessageHandler handler) { MathNoticeHandler() = std::move(handler); }
void ShowMathNotice(const std::string& text) { Deliver(MathNoticeHandler(), text); }

void SetErrorDisplay(MessageHandler handler) { ErrorDisplayHandler() = std::move(handler); }
void ShowError(const std::string& message) {
    Deliver(ErrorDisplayHandler(), ErrorBoxText(message));
}

// "Not found" gains a "."; "Done!" stays, since "!" sorts before ".". The cast matters where char
// is signed: UTF-8 bytes above 0x7F would otherwise compare as negative.
std::string ErrorBoxText(const std::string& message) {
    // Any byte of a multi-byte UTF-8 character is above '.', as is the character.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace olv
