#include "help/help.h"

#include <span>

#include "console/prompts.h"
#include "console/tarqout.h"

namespace zolk {

namespace {

constexpr const char* kPowerOfZolk[] = {
    "`2  So how can you change tarq zolk?  Tarq Zolk is\n\r",
    "`!TOTALLY`2 configurable...If you know how...Say you want to\n\r",
    "`2change all the colors...thats super easy...simply open up\n\r",
    "`2one of the text files named `5*txt.dat`2...for example `%maintxt.dat\n\r",
    "`2And from there you simply use tarqs color scheme...\n\r",
    "`2  Want to change how much some part of the game gives out?\n\r",
    "`2Is there any whole menu system you want to get rid of...would\n\r",
    "`2you like to add menus and options of your own?  Would you like\n\r",
    "`2make a `3whole IGM using TarqZolks code`2?  It is all possible!\n\r",
    "`2  Simply follow the instructions supplied here and you could\n\r",
    "`2also look at `%PROEDIT.TXT`2 or simply wait until my own tarq zolk\n\r",
    "`2VISUAL Compiler is out...hopefully over the summer...It will very\n\r",
    "`2easily allow you to create a proffession IGM in minutes!\n\r",
    "\n\r",
};

// The last line leaves the cursor on its own row, so the pause stands right
// behind it.
constexpr const char* kChangingAmounts[] = {
    "`2  Ok here is how you can change things that tarq zolk\n\r",
    "`2gives out.  Once my visual tarq zolk compiler is done it\n\r",
    "`2will be much easier, but for now do this:\n\r\n\r",
    "`2\n\r        1..Find the right file... for example Zizuzav's",
    "`2\n\r               Tavern is in the file TRISTXT.DAT.",
    "`2\n\r        2..Search for some text or the menu option ie:",
    "`2\n\r               For option D search for TavernOptionsD",
    "`2\n\r        3..Change something...ie to change the cost of buying a",
    "`2\n\r               beer once you have done the above two things then",
    "`2\n\r               change the white numbers shown on the next page:\n\r",
    "`2\n\r  ...Press `3<enter>`2 key to continue...",
};

// An excerpt of a script file, shown as it stands in the file: a doubled
// backtick prints one backtick, so its own codes stay visible. The page fills
// the screen to its last row: the pause stands on row 25.
constexpr const char* kInsideTristxt[] = {
    "`7@#TavernOptionsD\n\r",
    "`7``<NewLine>\n\r",
    "`7``<if>=[(FHadBeer),(TheUser),1,@#FHadDrink]\n\r",
    "`7The beer needs to be imported...\n\r",
    "`7``<RetOff>\n\r",
    "`7``3Pay import tax of `%20,000 `5Zolk`7 dollars? (Y/N) ``0[``5Y``0]:\n\r",
    "`7``<Space>\n\r",
    "`7``<GetAns>=[(TempStr0),YN,(TheUser)]\n\r",
    "`7``<PrintVal>=[(TempStr0),(TheUser)]\n\r",
    "`7``<NewLine>\n\r",
    "`7``<RetOn>\n\r",
    "`7``<if>=[(TempStr0),(TheUser),N,@#Abort]\n\r",
    "`7``<ifless>=[`5(FZolkGold)`7,(TheUser),`%20000`7,@#NSF]\n\r",
    "`7``<SubVal>=[`5(FZolkGold),`7(TheUser),`%20000]\n\r",
    "`7``<SetVal>=[(FHadBeer),(TheUser),1]\n\r",
    "`3\n\r   ...Change those above `%numbers in white`3 and you change the cost...\n\r",
    "`3       of buying a beer...or change the above `5(FZolkGold)`3 to\n\r",
    "`3       `5(TarqGold) `3.. and that would make it ask for TARQ gold...\n\r\n\r",
};

// The line that closes the beer example opens this page: page 3 has no row
// left for it.
constexpr const char* kChangingMenus[] = {
    "`%  Anything else in the game can be changed similarly...\n\r",
    "`2\n\r  To change a menu...first find the file...for example the main menu",
    "`2\n\ris in the file `%MAINTXT.DAT`2 then find the menu...ie MainMenu is",
    "`2\n\rnear the beginning...you cannot miss it...Then find the list of",
    "`2\n\roptions which looks like:\n\r",
    "`7``<SetOptions>=[T,P,I,D,C,H,J,L,V,M,W,G,A,Y,U,Q,B]",
    "\n\r`2  So if you took out...say the W .. then the weapon",
    "\n\r`2shop would no longer be accessable...\n\r",
    "\n\r`2  For more advanced topics look at PROEDIT.TXT\n\r\n\r",
};

// Written below the erased pause of the last page, without clearing it.
constexpr const char* kClosing[] = {
    "\n\r\n\r`0AND `4LOOK OUT `0FOR MY `%NEW VISUAL EDITOR`0 COMING SOON!\n\r",
    "`2TO A BBS SYSTEM NEAR YOU!\n\r\n\r",
};

void writeLines(Console& con, std::span<const char* const> lines) {
    for (const char* line : lines) TarqOut(con, line);
}

// A page: its title on row 2, the rule on row 4, the body from row 5, then
// the pause.
void showPage(Console& con, const char* title, std::span<const char* const> body) {
    con.clrscr();
    TarqOut(con, title);
    TarqOut(con, "\n\r`0                     -=-=-=-=-=-=-\n\r");
    writeLines(con, body);
    mymore(con);
}

}  // namespace

void MakeHelp(Dos& dos) {
    Console& con = dos.con;
    showPage(con, "\n\r                   `%The Power of Zolk!\n\r", kPowerOfZolk);
    showPage(con, "\n\r                   `%Changing amounts!\n\r", kChangingAmounts);
    showPage(con, "\n\r                   `%INSIDE OF THE FILE `$TRISTXT.DAT`%!\n\r", kInsideTristxt);
    showPage(con, "\n\r                   `%Changing menus!\n\r", kChangingMenus);
    writeLines(con, kClosing);
    mymore(con);
}

}  // namespace zolk
