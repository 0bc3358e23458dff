#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWebEnginePage;

// Find in a page: next, previous, match case, and how many matches there
// are. It opens with the focus in its text field, where Enter finds the
// next match. Hiding the dialog clears the page's highlight. It talks to
// the page only; the page may go first.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    FindDialog(QWebEnginePage *page, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void find(bool backward);

    QPointer<QWebEnginePage> m_page;
    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QLabel *m_result;
};
