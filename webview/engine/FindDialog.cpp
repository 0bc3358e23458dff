#include "FindDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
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
    layout->addWidget(m_matchCase);
    layout->addWidget(m_result);
    auto *buttons = new QHBoxLayout;
    auto *previous = new QPushButton(QStringLiteral("上一个(&B)"));
    auto *next = new QPushButton(QStringLiteral("下一个(&F)"));
    auto *close = new QPushButton(QStringLiteral("关闭"));
    next->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_text, &QLineEdit::textChanged, m_result, &QLabel::clear);
    if (page) {
        connect(page, &QWebEnginePage::findTextFinished, this,
                [this](const QWebEngineFindTextResult &result) {
                    if (m_text->text().isEmpty())
                        m_result->clear();
                    else if (result.numberOfMatches() == 0)
                        m_result->setText(QStringLiteral("找不到“%1”").arg(m_text->text()));
                    else
                        m_result->setText(QStringLiteral("第 %1 项，共 %2 项")
                                              .arg(result.activeMatch())
                                              .arg(result.numberOfMatches()));
                });
    }
    setMinimumWidth(380);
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
    m_page->findText(m_text->text(), flags);
}

void FindDialog::hideEvent(QHideEvent *event)
{
    if (m_page)
        m_page->findText(QString()); // the page's highlight goes with the dialog
    QDialog::hideEvent(event);
}
