/*
 * Both kinds of message go through showBox(), which returns only when the user has closed the box.
 */
#include "toolkit/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace kordevan {

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text)
{
    QMessageBox box(icon, QStringLiteral("Kordevan"), QString::fromStdString(text), QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    // Left to itself, Qt guesses the format and would render text that looks like HTML.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void QtMessageBoxes::message(const std::string& text) { showBox(parent_, QMessageBox::NoIcon, text); }

void QtMessageBoxes::error(const std::string& text) { showBox(parent_, QMessageBox::Critical, text); }

} // namespace kordevan
