// The child of the SIGKILL drill: stores orders on a SQLite database in a
// loop, as the order panel's press stores them, and prints the number of each
// order once its press has returned (the attendant would have seen "stored").
//
//   drill_order_writer <database file> <mark prefix>
#include "DrillSupport.h"

#include "data/Errors.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: drill_order_writer <database file> <mark prefix>\n");
        return 2;
    }
    const auto settings = rv::ConnectionSettings::fromPairs(
        {{QStringLiteral("DriverName"), QStringLiteral("SQLite")}, {QStringLiteral("Database"), QString::fromLocal8Bit(argv[1])}});
    try {
        rv::Connection c(settings, nullptr);
        for (int n = 1;; ++n) {
            rv::test::storeOrder(c, QStringLiteral("%1-%2").arg(QString::fromLocal8Bit(argv[2])).arg(n));
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
    } catch (const rv::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
