#pragma once
// What the screen benchmarks share: a program over the database of benchmark
// size (its modules and a context whose messages say nothing but errors),
// screens shown at the desks' size until they have painted, samples of texts
// to type, and the memory of the process.

#include "ScaledDatabase.h"

#include "forms/AppContext.h"
#include "forms/DataModules.h"

#include <QStringList>

namespace rv::bench {

class SilentMessages final : public MessageService {
public:
    MessageButton ask(const MessageRequest &request) override;
};

// One program per backend, made on first use and never destroyed (the process
// ends with it, like the scaled databases).
struct Seat {
    explicit Seat(Backend backend);
    SilentMessages messages;
    SystemClock clock;
    DataModules modules;
    AppContext context;
};
Seat &seat(Backend backend);

// Shows a screen at 1366×768 and waits until the widget has painted.
void showAndPaint(QWidget *screen, QWidget *painted);

// Texts of the first column of a query on the scaled database, every stride-th
// row, of at least minLength characters.
QStringList samples(Backend backend, const QString &sql, int stride, int minLength = 8);

// The process's memory from /proc/self/status in MB: "VmRSS" now, "VmHWM" at its peak.
double memoryMb(const char *key);
// The peak starts again from what the process holds now.
void resetPeakMemory();

// The CPU time the seat's PostgreSQL server process has used so far, in ms:
// its share of a keystroke beside the program's, whatever else the machine
// runs. 0 on SQLite, whose work is the program's own, and for a server whose
// process this one cannot read (another machine, another user).
double serverCpuMs(Backend backend);

} // namespace rv::bench
