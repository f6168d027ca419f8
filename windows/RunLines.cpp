#include "windows/RunLines.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "memo/Memo.h"

namespace olv {

RunLines::RunLines(std::vector<Memo*> memos) : memos_(std::move(memos)) {}

void RunLines::BeginRun() { runs_.emplace_back(memos_.size()); }

LineSink RunLines::Into(Memo* memo) {
    const auto at = std::find(memos_.begin(), memos_.end(), memo);
    const auto k = static_cast<std::size_t>(std::distance(memos_.begin(), at));
    return [this, memo, k](const std::string& line) {
        if (runs_.empty()) BeginRun();
        Span& span = runs_.back()[k];
        if (span.count == 0) span.first = memo->LineCount();
        memo->Append(line);
        ++span.count;
    };
}

QList<QList<QStringList>> RunLines::Texts() const {
    std::vector<QStringList> lines;
    for (const Memo* memo : memos_) lines.push_back(memo->Lines());
    QList<QList<QStringList>> texts;
    for (const std::vector<Span>& run : runs_) {
        QList<QStringList> ofRun;
        for (std::size_t k = 0; k < memos_.size(); ++k)
            ofRun.push_back(lines[k].mid(run[k].first, run[k].count));
        texts.push_back(ofRun);
    }
    return texts;
}

QString LineText(const QStringList& lines, qsizetype k, const QString& name) {
    if (k >= lines.size()) return {};
    const QString& line = lines[k];
    return !name.isEmpty() && line.startsWith(name) ? line.mid(name.size()) : line;
}

}  // namespace olv
