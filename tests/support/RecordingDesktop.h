#pragma once
// The desktop of the tests: documents go to a temporary folder of the test,
// and opening one records its path instead of launching an application.
//
//   desktop.opens = false;                 // the next openings fail
//   click(find<QPushButton>(&screen, "btnRecibo"));
//   ASSERT_EQ(desktop.opened.size(), 1);

#include "forms/Desktop.h"

#include <QStringList>
#include <QTemporaryDir>

namespace rv::test {

class RecordingDesktop final : public Desktop {
public:
    QString documentsFolder() const override { return m_folder.path(); }
    bool open(const QString &file) override
    {
        opened << file;
        return opens;
    }

    QStringList opened;
    bool opens = true;

private:
    QTemporaryDir m_folder;
};

} // namespace rv::test
