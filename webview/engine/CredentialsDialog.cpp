/*
 * A dialog asking for a user name and a password, built entirely in the constructor. The caller
 * runs it and, when it is accepted, reads the two fields through user() and password(), which
 * return the text as typed (empty if left blank).
 */
#include "CredentialsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CredentialsDialog::CredentialsDialog(const QString &host, const QString &realm, QWidget *parent)
    : QDialog(parent), m_user(new QLineEdit), m_password(new QLineEdit)
{
    setWindowTitle(QStringLiteral("需要身份验证"));
    auto *layout = new QVBoxLayout(this);
    // The realm is the server's text: shown as it is, markup and all.
    auto *prompt = new QLabel(
        realm.isEmpty() ? QStringLiteral("服务器 %1 要求输入用户名和密码。").arg(host)
                        : QStringLiteral("服务器 %1 要求输入用户名和密码。服务器提示：%2")
                              .arg(host, realm));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto *form = new QFormLayout;
    // Password echo hides the typed characters on screen, but password() still returns the real
    // text.
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("用户名(&U):"), m_user);
    form->addRow(QStringLiteral("密码(&P):"), m_password);
    layout->addLayout(form);
    // The buttons get the program's language by hand, and accept and reject end the dialog with
    // its result code.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

QString CredentialsDialog::user() const { return m_user->text(); }
QString CredentialsDialog::password() const { return m_password->text(); }
