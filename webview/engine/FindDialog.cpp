/*
 * Searches a page for the typed text. The constructor wires Enter and the next and previous
 * buttons to find(), which sends a search with the chosen flags and shows the page's answer in the
 * result line. Editing the text clears that line, and hiding the dialog sends an empty search that
 * removes the highlight. The page is held through a QPointer, so a search does nothing once the
 * page is gone.
 */
#include "FindDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QShowEvent>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

FindDialog::FindDialog(QWebEnginePage *page, QWidget *parent)
    : QDialog(parent), m_page(page), m_text(new QLineEdit), m_matchCase(new QCheckBox),
      m_result(new QLabel)
{
    setWindowTitle(QStringLiteral("查找"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("查找内容(&N):"));
    label->setBuddy(m_text);
    row->addWidget(label);
    row->addWidget(m_text, 1);
    layout->addLayout(row);
    m_matchCase->setText(QStringLiteral("区分大小写(&C)"));
    m_result->setTextFormat(Qt::PlainText); // it repeats the searched text
    layout->addWidget(m_matchCase);
    layout->addWidget(m_result);
    auto *buttons = new QHBoxLayout;
    auto *previous = new QPushButton(QStringLiteral("上一个(&B)"));
    auto *next = new QPushButton(QStringLiteral("下一个(&F)"));
    auto *close = new QPushButton(QStringLiteral("关闭"));
    // Enter in the text field finds the next match (returnPressed below);
    // no button takes Enter for itself when it has the focus by a click.
    for (QPushButton *button : {previous, next, close})
        button->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The same find() serves both directions; only the backward flag differs.
    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { find(false); });
    connect(m_text, &QLineEdit::textChanged, m_result, &QLabel::clear);
    setMinimumWidth(380);
}

void FindDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set after the base show, so a reopened dialog starts in the field with the
    // previous text selected, and typing replaces it.
    m_text->setFocus(Qt::ActiveWindowFocusReason);
    m_text->selectAll();
}

void FindDialog::find(bool backward)
{
    if (!m_page)
        return;
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (m_matchCase->isChecked())
        flags |= QWebEnginePage::FindCaseSensitively;
    // Only the answer to this search is shown: the page also answers other
    // searches (clearing the highlight when the dialog hides).
    const QString text = m_text->text();
    // The answer arrives later, possibly after the dialog has been deleted: the guarded pointer is
    // null by then. Comparing the captured text with the field's current text drops answers
    // overtaken by typing.
    QPointer<FindDialog> self(this);
    m_page->findText(text, flags, [self, text](const QWebEngineFindTextResult &result) {
        if (!self || self->m_text->text() != text)
            return;
        // An empty search clears the result line instead of saying that nothing was found.
        if (text.isEmpty())
            self->m_result->clear();
        else if (result.numberOfMatches() == 0)
            self->m_result->setText(QStringLiteral("找不到“%1”").arg(text));
        else
            self->m_result->setText(QStringLiteral("第 %1 项，共 %2 项")
                                        .arg(result.activeMatch())
                                        .arg(result.numberOfMatches()));
    });
}

void FindDialog::hideEvent(QHideEvent *event)
{
    if (m_page)
        m_page->findText(QString()); // the page's highlight goes with the dialog
    QDialog::hideEvent(event);
}
