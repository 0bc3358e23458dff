#pragma once

#include <QDialog>

class QLineEdit;

// User name and password for HTTP or proxy authentication. The server's
// host and realm are escaped: they show as text, never as markup.
class CredentialsDialog : public QDialog
{
    Q_OBJECT
public:
    CredentialsDialog(const QString &host, const QString &realm, QWidget *parent);
    QString user() const;
    QString password() const;

private:
    QLineEdit *m_user;
    QLineEdit *m_password;
};
