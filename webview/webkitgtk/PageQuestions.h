#pragma once

class WebKitPage;

// Answers the page's questions with real top-level windows of the program:
// script alert, confirm and prompt (plain text), user name and password for
// HTTP and proxy authentication, the upload file chooser and the context
// menu; permission requests are denied.
void answerPageQuestions(WebKitPage *page);
