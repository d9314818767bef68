#pragma once
// The small pieces of interaction that the screens share: the <MORE> pause,
// the existence test, the yes/no key prompts and the highlighted entry field.
#include <string>

#include "platform/dos.h"

namespace zolk {

// Writes "<MORE>" in green on black, waits for any key and erases the word;
// the cursor stands where the word began.
void mymore(Console& con);

// 1 if the file can be opened for reading, else 0 (a directory gives 0).
int FExists(const DosFs& fs, const char* thefile);

// The question is written with colour codes, then one key is read with echo.
// "Y" or "y" means yes; every other key means no.
bool defaultNoPrompt(Console& con, const char* question);
// As above, then a line end; "N" or "n" means no, every other key yes.
bool defaultYesPrompt(Console& con, const char* question);
// Keys are read without echo until one is Y, N or Enter; then a line end.
// Only Y means yes. The caller has written the question.
bool strictPrompt(Console& con);
// Keys are read with echo, each in upper case, until one is among choices;
// that one is returned. The caller has written the question.
char choiceOf(Console& con, const char* choices);

// Paints a 33-cell white-on-blue box at the cursor and reads a line into it,
// at most maxChars characters.
std::string highlightedEntryField(Console& con, std::size_t maxChars);

}  // namespace zolk
