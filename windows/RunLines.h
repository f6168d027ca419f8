#pragma once

#include <QList>
#include <QStringList>

#include <vector>

#include "core/Sinks.h"

namespace olv {

class Memo;

// Which lines each run of a window wrote into each of its memos: a copy reads
// a run's texts from the memos as they show them, and tells runs apart even
// where two runs' lines entered a memo as one block.
class RunLines {
public:
    explicit RunLines(std::vector<Memo*> memos);

    // A run begins: the lines written from here on are its own.
    void BeginRun();
    // Appends each line to `memo`, which must be one of the memos given, and
    // counts it as the current run's.
    LineSink Into(Memo* memo);

    // The number of runs begun.
    int RunCount() const { return static_cast<int>(runs_.size()); }

    // For each run begun, for each memo (in the order given), the lines the
    // run wrote into it.
    QList<QList<QStringList>> Texts() const;

private:
    struct Span {
        int first = 0;
        int count = 0;
    };
    std::vector<Memo*> memos_;
    std::vector<std::vector<Span>> runs_;  // per run, per memo
};

// Line k of a run's lines as a table cell: without its name (such as "a=")
// where it begins with it; an empty text where the run wrote no such line.
QString LineText(const QStringList& lines, qsizetype k, const QString& name = {});

}  // namespace olv
