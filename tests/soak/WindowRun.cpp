#include "tests/soak/WindowRun.h"

#include <QPushButton>

#include "core/Notices.h"
#include "core/Prompt.h"
#include "desktop/ErrorDisplay.h"
#include "prompt/PromptDialog.h"
#include "tests/soak/DialogUser.h"
#include "tests/support/Recorders.h"

namespace olv::soak {

WindowRun ClickScripted(Prompt& prompt, QPushButton* button, const std::vector<Answer>& answers) {
    WindowRun w;
    test::ErrorRecorder errors;
    test::NoticeRecorder notices;
    std::size_t next = 0;
    prompt.SetResponder([&](const PromptQuestion& q) {
        w.prompts.push_back({q.caption, q.text, q.defaultText});
        std::string text = "STOP";
        if (next < answers.size()) text = answers[next] ? *answers[next] : q.defaultText;
        ++next;
        w.returned.push_back(text);
        return PromptReply{text, {}};
    });
    button->click();
    prompt.SetResponder(nullptr);
    w.errors = errors.errors;
    w.notices = notices.notices;
    return w;
}

WindowRun ClickThroughDialogs(Prompt& prompt, QPushButton* button,
                              const std::vector<Answer>& answers, std::uint64_t ways) {
    WindowRun w;
    InstallMessageBoxes();
    prompt.SetResponder([&](const PromptQuestion& q) {
        w.prompts.push_back({q.caption, q.text, q.defaultText});
        PromptReply reply = RunPromptDialog(q);
        w.returned.push_back(reply.answer);
        return reply;
    });
    {
        DialogUser user(answers, ways);
        button->click();
        w.boxes = user.Boxes();
        w.strays = user.Strays();
    }
    prompt.SetResponder(nullptr);
    SetErrorDisplay(nullptr);
    SetMathNoticeHandler(nullptr);
    return w;
}

}  // namespace olv::soak
