/*
 * Shows a ReportDocument one page at a time as an image drawn at the chosen zoom, inside a scroll
 * area. The buttons and the page box all go through showPage, which clamps the page, keeps m_page,
 * the page box and the button states in step, and redraws. Each zoom change is stored in the
 * user's layout and redraws the page. Printing builds the list of pages to send from the printer's
 * range, copies and collation, then paints them with a cancellable progress dialog. Saving asks
 * for a file name and runs the write through saveFile, which reports success or an Error in the
 * status line. The document is held by reference, so it must outlive the dialog.
 */
#include "ReportPreviewDialog.h"

#include "data/Errors.h"
#include "data/UserLayout.h"
#include "reports/engine/ReportGenerator.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace rv {

namespace {

// The layout key under which every preview stores the last zoom, so the next preview opens at it.
const QString ZoomKey = QStringLiteral("preview/zoom");
// Bounds of the zoom box; a remembered zoom outside them is ignored.
constexpr int SmallestZoom = 25;
constexpr int LargestZoom = 400;

// Text-only flat button owned by the dialog, so Qt deletes it along with the dialog; an empty key
// sequence sets no shortcut.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QKeySequence &key = {})
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    if (!key.isEmpty())
        b->setShortcut(key);
    return b;
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &document, const ReportTitles &titles, QWidget *parent)
    : QDialog(parent), m_document(document), m_titles(titles)
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(titles.preview);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    // The page box needs a range of at least 1 to 1, so a document with no pages still gets one;
    // the label below still shows the real count, for example "de 0".
    const int pages = std::max(1, document.pageCount());
    m_first = toolButton(this, "btnFirst", QStringLiteral("|◀ Primeira"), QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_prior = toolButton(this, "btnPrior", QStringLiteral("◀ Anterior"), QKeySequence(Qt::Key_PageUp));
    m_next = toolButton(this, "btnNext", QStringLiteral("Próxima ▶"), QKeySequence(Qt::Key_PageDown));
    m_last = toolButton(this, "btnLast", QStringLiteral("Última ▶|"), QKeySequence(Qt::CTRL | Qt::Key_End));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spnPage"));
    m_pageBox->setRange(1, pages);
    m_pageBox->setPrefix(QStringLiteral("Página "));
    m_pageCount = new QLabel(QStringLiteral("de %1").arg(document.pageCount()), this);
    m_pageCount->setObjectName(QStringLiteral("lblPages"));
    m_zoomBox = new QSpinBox(this);
    m_zoomBox->setObjectName(QStringLiteral("spnZoom"));
    m_zoomBox->setRange(SmallestZoom, LargestZoom);
    m_zoomBox->setSingleStep(25);
    m_zoomBox->setPrefix(QStringLiteral("Zoom "));
    m_zoomBox->setSuffix(QStringLiteral(" %"));
    // The value is set before the valueChanged connection is made below, so neither this default
    // nor the remembered zoom is written back or rendered here.
    m_zoomBox->setValue(DefaultZoom);
    if (UserLayout *layout = UserLayout::current()) {
        bool ok = false;
        // A stored value that is not a number, or that is out of range such as 500, leaves the
        // zoom at 100.
        const int remembered = layout->value(ZoomKey).toInt(&ok);
        if (ok && remembered >= SmallestZoom && remembered <= LargestZoom)
            m_zoomBox->setValue(remembered);
    }
    QToolButton *print = toolButton(this, "btnPrint", QStringLiteral("Imprimir..."), QKeySequence::Print);
    QToolButton *save = toolButton(this, "btnSavePdf", QStringLiteral("Salvar PDF..."), QKeySequence::Save);
    QToolButton *csv = toolButton(this, "btnSaveCsv", QStringLiteral("Salvar CSV..."));
    // Saving as CSV is only offered when the document provides a csv function.
    csv->setEnabled(bool(document.csv));
    QToolButton *close = toolButton(this, "btnClose", QStringLiteral("Fechar"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_first);
    bar->addWidget(m_prior);
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageCount);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(24);
    bar->addWidget(m_zoomBox);
    bar->addSpacing(24);
    bar->addWidget(print);
    bar->addWidget(save);
    bar->addWidget(csv);
    bar->addStretch(1);
    bar->addWidget(close);

    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("pageView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The label is resized to the image in renderPage, so the scroll area's scroll bars follow the
    // page size.
    m_scroll->setWidget(m_view);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(1); });
    // Prior and next may pass 0 or one past the last page; showPage clamps these values.
    connect(m_prior, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(m_document.pageCount()); });
    // Only the user's edits reach here, because showPage blocks this box's signals while it sets
    // the box itself.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page); });
    // Each zoom step is saved immediately, so the choice survives even if the dialog is closed
    // without printing.
    connect(m_zoomBox, &QSpinBox::valueChanged, this, [this](int percent) {
        if (UserLayout *layout = UserLayout::current())
            layout->setValue(ZoomKey, percent);
        renderPage();
    });
    connect(print, &QToolButton::clicked, this, [this] { btnPrintClick(); });
    connect(save, &QToolButton::clicked, this, [this] { btnSavePdfClick(); });
    connect(csv, &QToolButton::clicked, this, [this] { btnSaveCsvClick(); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);

    resize(900, 700);
    // m_page starts at 1, so it is reset to 0 to keep showPage(1) from returning early; the first
    // render and the button states depend on this call.
    m_page = 0;
    showPage(1);
}

void ReportPreviewDialog::showPage(int page)
{
    // Out-of-range requests are clamped: with 3 pages, showPage(7) shows page 3 and showPage(0)
    // shows page 1. With no pages, every request becomes page 1.
    page = std::clamp(page, 1, std::max(1, m_document.pageCount()));
    // Returning on the same page avoids a redraw when a clamped request lands on the page already
    // shown.
    if (page == m_page)
        return;
    m_page = page;
    {
        // Without the blocker, setting the box would emit valueChanged and re-enter showPage.
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setValue(page);
    }
    m_first->setEnabled(page > 1);
    m_prior->setEnabled(page > 1);
    // On the last page, and for a document with no pages, next and last are both disabled.
    m_next->setEnabled(page < m_document.pageCount());
    m_last->setEnabled(page < m_document.pageCount());
    renderPage();
}

int ReportPreviewDialog::zoom() const
{
    return m_zoomBox->value();
}

void ReportPreviewDialog::setZoom(int percent)
{
    m_zoomBox->setValue(percent);
}

void ReportPreviewDialog::renderPage()
{
    // 100 percent: the page at its paper size on this screen.
    const double ratio = devicePixelRatioF();
    // The page index is zero-based, and the resolution grows with both screen scaling and zoom: 96
    // dpi at ratio 2 and zoom 150 renders at 96 × 2 × 1.5 = 288 dpi.
    QImage image = m_document.pageImage(m_page - 1, logicalDpiX() * ratio * zoom() / 100.0);
    // Tagging the image with the ratio makes it display at its logical size, so it stays sharp on
    // scaled screens.
    image.setDevicePixelRatio(ratio);
    m_view->setPixmap(QPixmap::fromImage(image));
    // The label is sized in logical pixels: a 1600×2000 image at ratio 2 gives an 800×1000 label.
    m_view->resize(image.size() / ratio);
}

void ReportPreviewDialog::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_titles.job);
    // The printer takes the document's own page layout, so paper size and orientation match what
    // the preview shows.
    printer.setPageLayout(m_document.pageLayout());
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    // The dialog offers a page range, the current page, collation, printing to a file and the page
    // size; printOn reads the user's choices back from the printer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCurrentPage);
    // The range spin boxes are bounded to the document's pages, with a floor of 1.
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    // A cancelled print dialog prints nothing and leaves the status line as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(printer);
}

void ReportPreviewDialog::printOn(QPrinter &printer)
{
    // Full page is set again because printOn is public and may get a printer that btnPrintClick
    // did not prepare.
    printer.setFullPage(true); // the pages carry their own margins
    const int count = m_document.pageCount();
    int from = 1;
    int to = count;
    // A fromPage of 0 means no range was given, so all pages print. A toPage of 0 means up to the
    // end, and it is capped at the count: with 10 pages, a range of 3 to 0 prints pages 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page;
    }
    // Copies the printer cannot make itself are sent as sheets of their own.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QList<int> sequence;
    // For 2 copies of pages 1 to 3, collated gives 1,2,3,1,2,3 and uncollated gives 1,1,2,2,3,3.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            for (int p = from; p <= to; ++p)
                sequence << p;
    } else {
        for (int p = from; p <= to; ++p)
            for (int c = 0; c < copies; ++c)
                sequence << p;
    }

    // The progress dialog is window-modal and shows at once because its minimum duration is 0; it
    // counts sheets sent, not distinct pages.
    QProgressDialog progress(this);
    progress.setWindowTitle(m_titles.status);
    progress.setWindowModality(Qt::WindowModal);
    progress.setRange(0, int(sequence.size()));
    progress.setMinimumDuration(0);
    int done = 0;
    try {
        // Called once per sheet with its page number; it advances the bar and returns false once
        // the user has cancelled.
        m_document.paintPages(printer, sequence, [&](int page) {
            progress.setLabelText(ReportTitles::progressText(m_titles.printing, page));
            progress.setValue(done++);
            return !progress.wasCanceled();
        });
        // A finished print clears the status line; a cancelled one says so and aborts the job.
        m_status->setText(progress.wasCanceled() ? QStringLiteral("Impressão cancelada.") : QString());
        if (progress.wasCanceled())
            printer.abort();
    } catch (const Error &e) {
        m_status->setText(e.text());
    }
}

// Runs the given writer and turns its outcome into the status line and the return value.
bool ReportPreviewDialog::saveFile(const QString &filePath, const std::function<void()> &write)
{
    try {
        write();
        // The path is shown with the platform's separators, for example backslashes on Windows.
        m_status->setText(QStringLiteral("Salvo em %1").arg(QDir::toNativeSeparators(filePath)));
        return true;
    } catch (const Error &e) {
        // Line breaks in the error are turned into spaces because the status line is a single
        // label line.
        m_status->setText(QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return false;
    }
}

// The file the user names, with its kind's suffix; empty when he gives none.
QString ReportPreviewDialog::askFileName(const QString &title, const QString &kind)
{
    // The kind gives both the suffix and the filter: "PDF" gives ".pdf", the proposed name
    // reportName plus ".pdf" and the filter "PDF (*.pdf)".
    const QString suffix = QLatin1Char('.') + kind.toLower();
    QString path = QFileDialog::getSaveFileName(this, title, m_document.reportName + suffix,
                                                QStringLiteral("%1 (*%2)").arg(kind, suffix));
    // The suffix is only added when it is missing, compared case-insensitively, so "caixa.PDF" is
    // kept as typed and "caixa" becomes "caixa.pdf".
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

bool ReportPreviewDialog::saveAsPdf(const QString &filePath)
{
    // The lambda captures by reference, which holds because saveFile runs it before returning.
    return saveFile(filePath, [&] { m_document.writePdf(filePath, m_titles.job); });
}

bool ReportPreviewDialog::saveAsCsv(const QString &filePath)
{
    // With no csv function it returns false without touching the status line.
    if (!m_document.csv)
        return false;
    // The CSV text is produced only now, at save time, and a write failure thrown as Error ends up
    // in the status line through saveFile.
    return saveFile(filePath, [&] { writeWholeFile(filePath, m_document.csv()); });
}

void ReportPreviewDialog::btnSavePdfClick()
{
    const QString path = askFileName(QStringLiteral("Salvar PDF"), QStringLiteral("PDF"));
    // An empty path means the user cancelled the file dialog, so nothing is written.
    if (!path.isEmpty())
        saveAsPdf(path);
}

void ReportPreviewDialog::btnSaveCsvClick()
{
    const QString path = askFileName(QStringLiteral("Salvar CSV"), QStringLiteral("CSV"));
    if (!path.isEmpty())
        saveAsCsv(path);
}

} // namespace rv
