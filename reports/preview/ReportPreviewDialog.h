#pragma once
// The preview window of a report: one page at a time at 100 percent (or at
// the zoom the user last chose, remembered in the user's layout), page
// navigation, printing through the system's print dialog (printer, setup,
// pages, copies, collation, duplex) and saving as a PDF or CSV file. It only shows
// and outputs the document it is given.

#include "reports/engine/ReportDocument.h"
#include "reports/modules/ReportTitles.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace rv {

class ReportPreviewDialog : public QDialog {
    Q_OBJECT

public:
    ReportPreviewDialog(const ReportDocument &document, const ReportTitles &titles, QWidget *parent = nullptr);

    int currentPage() const { return m_page; } // 1-based
    void showPage(int page);
    // Percent of the paper's size on this screen.
    int zoom() const;
    void setZoom(int percent);
    static constexpr int DefaultZoom = 100;

    // Print on a printer already set up (the print button asks for one first).
    void printOn(QPrinter &printer);
    // Save the report as a PDF file; false (and the reason in the status line) when it fails.
    bool saveAsPdf(const QString &filePath);
    // Save the report's rows as a CSV file for spreadsheets; false (and the
    // reason in the status line) when it fails or the report has no rows to give.
    bool saveAsCsv(const QString &filePath);

private:
    void btnPrintClick();
    void btnSavePdfClick();
    void btnSaveCsvClick();
    QString askFileName(const QString &title, const QString &kind);
    bool saveFile(const QString &filePath, const std::function<void()> &write);
    void renderPage();

    const ReportDocument &m_document;
    ReportTitles m_titles;
    int m_page = 1;
    QToolButton *m_first = nullptr;
    QToolButton *m_prior = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QSpinBox *m_zoomBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QLabel *m_view = nullptr;
    QLabel *m_status = nullptr;
    QScrollArea *m_scroll = nullptr;
};

} // namespace rv
