/*
 * Turns each kind of message into one MessageRequest and hands it to ask, so only ask differs
 * between services and the helpers keep their titles, icons and buttons whatever shows them. An
 * empty title becomes the application title in the helpers and again in ask. The Qt service shows
 * a modal QMessageBox, maps each requested button to a box button, and maps the click back to the
 * requested button. When nothing clicked matches, it falls back to the last requested button.
 */
#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace rv {

QString MessageService::errorBoxText(const QString &text)
{
    // The test compares character codes: "Erro" becomes "Erro.", while "Erro." and "Erro!" stay as
    // they are, since '!' comes before '.'. An empty text stays empty.
    if (!text.isEmpty() && text.at(text.size() - 1) > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

void MessageService::error(const QString &text)
{
    ask({MessageIcon::Error, applicationTitle(), errorBoxText(text), {MessageButton::Ok}});
}

void MessageService::information(const QString &text, const QString &title)
{
    ask({MessageIcon::Information, title.isEmpty() ? applicationTitle() : title, text, {MessageButton::Ok}});
}

void MessageService::warning(const QString &text, const QString &title)
{
    ask({MessageIcon::Warning, title.isEmpty() ? applicationTitle() : title, text, {MessageButton::Ok}});
}

void MessageService::warningYes(const QString &text, const QString &title)
{
    ask({MessageIcon::Warning, title.isEmpty() ? applicationTitle() : title, text, {MessageButton::Yes}});
}

bool MessageService::confirm(const QString &text, const QString &title, MessageIcon icon)
{
    // Any answer but Yes counts as No, closing the box included.
    return ask({icon, title.isEmpty() ? applicationTitle() : title, text, {MessageButton::Yes, MessageButton::No}})
        == MessageButton::Yes;
}

MessageButton QtMessageService::ask(const MessageRequest &request)
{
    // Parented to the active window so the box sits over it; exec blocks until it is answered.
    QMessageBox box(QApplication::activeWindow());
    switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(request.title.isEmpty() ? applicationTitle() : request.title);
    // Texts separate their lines with carriage returns.
    QString shown = request.text;
    // Pairs go first, so "a\r\nb" gives one line break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    // Buttons are matched back by pointer, since their captions and roles are not the enum.
    QHash<QAbstractButton *, MessageButton> buttons;
    for (MessageButton b : request.buttons) {
        QAbstractButton *button = nullptr;
        switch (b) {
        case MessageButton::Ok: button = box.addButton(QMessageBox::Ok); break;
        case MessageButton::Yes: button = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole); break;
        case MessageButton::No: button = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole); break;
        case MessageButton::Cancel: button = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole); break;
        }
        buttons.insert(button, b);
    }
    box.exec();
    // clickedButton matches no entry when the box was closed without one of the added buttons.
    const auto it = buttons.constFind(box.clickedButton());
    if (it != buttons.constEnd())
        return *it;
    // closed without a button: the last one (No, or the only OK)
    return request.buttons.isEmpty() ? MessageButton::Ok : request.buttons.last();
}

} // namespace rv
