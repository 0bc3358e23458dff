/*
 * Runs the start-up steps inside TApplication::Main: initialise, set the title, create the main
 * form, then run the message loop.
 */
#include "ApplicationTitle.h"
#include "Main_Frm.h"
#include "TApplication.h"

int main(int argc, char **argv)
{
    return TApplication::Main(argc, argv, [] {
        Application->Initialize();
        Application->setTitle(applicationTitle());
        Application->CreateForm(Form_Main);
        Application->Run();
    });
}
