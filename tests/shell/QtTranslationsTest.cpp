// Qt's own texts in Portuguese whatever the machine's language: the context
// menu every edit shows and the print dialog the report preview opens.
#include "app/QtTranslations.h"
#include "reports/preview/ReportPreviewDialog.h"
#include "tests/support/Ui.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace rv;

namespace {

// The entries of a menu as the user reads them: no accelerator marks, no shortcut.
QStringList entries(const QMenu &menu)
{
    QStringList texts;
    // Separators are skipped, each text is cut at the tab that comes before a shortcut, and every
    // '&' is removed; "&Copy\tCtrl+C" reads "Copy".
    for (const QAction *a : menu.actions())
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return texts;
}

// The machine speaks English while the test runs.
class EnglishMachine : public ::testing::Test {
protected:
    // Every widget created in the test then sees English as the default locale.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_before); }

private:
    // Constructed with the fixture, before SetUp runs, so it holds the default locale as it was;
    // TearDown puts that back.
    QLocale m_before;
};

} // namespace

TEST_F(EnglishMachine, EveryEditsContextMenuSpeaksPortuguese)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("RUA DAS FLORES"));
    {
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // Before the catalogue is loaded the menu must be in English. That shows the Portuguese
        // texts later come from the catalogue, not from the machine.
        ASSERT_TRUE(entries(*menu).contains(QStringLiteral("Copy"))) << "Qt's own texts before: " << entries(*menu).join(", ").toStdString();
    }
    const QtTranslations portuguese;
    ASSERT_TRUE(portuguese.loaded()) << "no catalogue in " << QtTranslations::folder().toStdString();
    // A new menu is needed, since the first one's texts were fixed when it was built, before
    // loading.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = entries(*menu);
    for (const char *expected : {"Desfazer", "Copiar", "Colar", "Selecionar tudo"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " not in " << texts.join(", ").toStdString();
}

TEST_F(EnglishMachine, ThePreviewsPrintDialogSpeaksPortuguese)
{
    const QtTranslations portuguese;
    ASSERT_TRUE(portuguese.loaded());
    ReportDocument document;
    document.reportName = QStringLiteral("rptRelatorioCaixa");
    document.pages.append(ReportPage{});
    ReportPreviewDialog preview(document, ReportTitles{});
    test::showWindow(&preview);
    QString printButton;
    QString cancelButton;
    // Reads the OK and Cancel captions of the print dialog the preview opens modally, then rejects
    // the dialog so the click returns.
    test::onModal(QStringLiteral("QPrintDialog"), [&](QDialog &dialog) {
        if (auto *box = dialog.findChild<QDialogButtonBox *>()) {
            if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
                printButton = ok->text();
            if (QPushButton *cancel = box->button(QDialogButtonBox::Cancel))
                cancelButton = cancel->text();
        }
        dialog.reject();
    });
    test::click(test::find<QToolButton>(&preview, QStringLiteral("btnPrint")));
    // Accelerator marks are removed before comparing.
    EXPECT_EQ(printButton.remove(QLatin1Char('&')), QStringLiteral("Imprimir"));
    EXPECT_EQ(cancelButton.remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
}
