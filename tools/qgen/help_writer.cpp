// The help texts are written here in our own words from what the game does; the lines of the
// format are joined by CR LF, as the game's other text files are.
#include "tools/qgen/help_writer.h"

#include <sstream>

#include "tools/qgen/le_writer.h"

namespace qgen {
namespace {

// The fields are filled by position in the braced lists below. Name, title and keywords have the
// same type, so swapping two of them still compiles and shows only in the written file.
struct Topic {
  // Must hold no space, since one space separates it from the title in the %topic line. This and
  // the next two fields are bare pointers: they have to point to literals or other storage that
  // outlives the topic, not to a temporary string.
  const char* name;
  const char* title;
  // Separated by commas, all on one line; a keyword may have several words. It can also be a word
  // the text does not use: how_to_play lists "color" beside "colour".
  const char* keywords;
  // Owns its characters, unlike the fields above, because some texts are joined at run time for
  // the chosen build. It ends without a line break; put_topic adds that. A link is written
  // {label|name}, so {Blocks|blocks} leads to the topic named blocks.
  std::string text; // paragraphs separated by blank lines
};

// A "+" line is a heading without a topic, a "-" line names a topic. The list is typed by hand and
// not built from the Topic lists, so a new, renamed or removed topic needs its line changed here,
// and a renamed one its links in the texts too.
std::string contents()
{
  // The entries stand in the order in which help_text appends the topics: six for playing_topics,
  // five for mode_topics and so on to saving, which has no heading and so no indent. The last line
  // ends in a line break too, so that the first %topic starts on a line of its own.
  return "+ Playing Quimbalt\n"
         "  - welcome\n"
         "  - how_to_play\n"
         "  - blocks\n"
         "  - life_force\n"
         "  - time\n"
         "  - levels\n"
         "+ Play modes and challenges\n"
         "  - play_modes\n"
         "  - quickening\n"
         "  - abundance\n"
         "  - longevity\n"
         "  - challenges\n"
         "+ Steering and keys\n"
         "  - play_mode\n"
         "  - steering\n"
         "  - keys\n"
         "+ Menus\n"
         "  - game_menu\n"
         "  - options_menu\n"
         "  - help_menu\n"
         "+ On the screen\n"
         "  - score_board\n"
         "  - quick_play\n"
         "  - display\n"
         "+ Dialogs\n"
         "  - select_new_game\n"
         "  - high_scores\n"
         "  - mouse_sensitivity\n"
         "  - keyboard_control\n"
         "  - file_dialogs\n"
         "  - about\n"
         "- saving\n";
}

// The two ways to lose are told briefly in how_to_play and in full in time, and the rule about the
// colour on top appears in welcome, how_to_play, life_force and time, so a changed rule has to be
// followed through several entries.
std::vector<Topic> playing_topics()
{
  // The compiler joins adjacent literals with nothing between them, so a piece that runs on must
  // end with its own space. A paragraph ends only where \n\n is written; each one goes out as a
  // single long line.
  return {
      {"welcome", "Welcome to Quimbalt", "introduction, light body, cube, board",
       "Quimbalt is a puzzle of colour and motion. You steer the Light Body, a cube with a different colour on "
       "each of its six faces, across a board of 11 by 11 squares. Every roll tips the cube a quarter turn and "
       "brings another face to the top.\n\n"
       "On the board lie blocks of the six colours and the life force. You may roll onto a block or the life force "
       "only when the colour that the roll brings to the top is the colour of that square. Gather every life force "
       "of a level to go on to the next one, before the time runs out. See {How to Play|how_to_play} to begin."},
      {"how_to_play", "How to Play", "rules, rolling, roll, move, colour, color, solid",
       "Choose a game experience with Select New Game on the {Game menu|game_menu} (F2), then press Play. The game "
       "enters {play mode|play_mode}, the board appears and the Light Body rests on its start square.\n\n"
       "Steer the Light Body with the arrow keys or with the mouse (see {Steering|steering}). Before you roll, "
       "think of the face that will come up: an empty square always takes the cube, but a square that holds a "
       "block or the life force takes it only when the colour on top after the roll is the square's colour. "
       "Solid squares and the edge of the board never take it. A move that is not allowed sounds a bump and the "
       "cube stays where it is.\n\n"
       "Rolling onto a block captures it (see {Blocks|blocks}). Rolling onto the {life force|life_force} gathers "
       "it; when the last life force of the level is gathered, the level is complete.\n\n"
       "The game is lost when the time runs out or when the Light Body can no longer move anywhere (see "
       "{Time|time})."},
      {"blocks", "Blocks", "block, simple, multiplying, global, clock, points, capture, timed",
       "New blocks keep appearing on empty squares while a level runs, faster and faster as it goes on. There are "
       "four kinds:\n\n"
       "Simple blocks give their points when captured, and stay until you capture them.\n\n"
       "Multiplying blocks give their points multiplied by a factor from 2 to 9.\n\n"
       "Global blocks clear the board of every block of their colour at once, and give the points of all of "
       "them.\n\n"
       "Clock blocks give no points but add 10 to 50 seconds to the time left. A clock block swept away by a "
       "global block gives no time.\n\n"
       "Multiplying, global and clock blocks are timed: each vanishes by itself after a while, so take it while "
       "you can. Points are shown in hundreds."},
      {"life_force", "The Life Force", "life force, gather, level end",
       "The life force is the goal of every level. Only one lies on the board at a time, in one of the six "
       "colours; roll onto it with that colour on top to gather it. The next one then appears, mostly in another "
       "colour. The {score board|score_board} shows how many life forces are left.\n\n"
       "In a {bonus level|levels} the life force does not wait: it jumps to another square from time to time."},
      {"time", "Time and Losing", "time, timer, clock, lose, lost, stuck",
       "Every level has its time. The timer on the {score board|score_board} counts down the seconds left; "
       "{clock blocks|blocks} add to it. When it reaches zero the game is lost.\n\n"
       "The game is lost as well when the Light Body has no move left: when every neighbouring square is solid, "
       "or holds a simple block or the life force in a colour that the roll would not bring to the top. Timed "
       "blocks do not shut the cube in, since they vanish in time.\n\n"
       "When a game is lost the board fills up, the level's own message or a comforting word is shown, and the "
       "result is ranked in the {high scores or best times|high_scores}."},
      {"levels", "Levels, Sub Levels and Bonus Levels", "level, sub level, bonus, challenge, transcending, ascending",
       "A game experience is a row of levels. \"Ascending...\" is shown while the first level of a game is made "
       "ready, and \"Transcending...\" before every later one.\n\n"
       "Some levels go on in sub levels: when a level's own time is used up before its life forces are "
       "gathered, the same board goes on as the next sub level, and the blocks come faster.\n\n"
       "A level may offer a bonus round. In {Quickening|quickening} and {Longevity|longevity} you earn it by "
       "completing the level before its bonus time has run out; in {Abundance|abundance} by gathering enough "
       "points in the level. A star on the score board shows that the bonus is still within reach. In the bonus "
       "level the life force jumps about while the board slowly fills with solid squares from the top; after it "
       "the game returns to its levels."},
  };
}

// The ranking order (shortest time first in Quickening, longest first in Longevity) is stated in
// play_modes and again in the mode's own entry, and the conditions for a bonus round appear in
// levels as well. These have to agree.
std::vector<Topic> mode_topics()
{
  // play_modes and play_mode are different topics: this one is about the kinds of game, the one in
  // key_topics about steering and pausing. A link to the wrong one would still find a topic, so
  // the slip is easy to miss.
  return {
      {"play_modes", "The Play Modes", "mode, play mode, quickening, abundance, longevity",
       "Every game experience is played in one of three play modes, which decide what counts:\n\n"
       "{Quickening|quickening}: complete all the levels as fast as you can. Best times are recorded, the "
       "shortest first.\n\n"
       "{Abundance|abundance}: gather as many points as you can. High scores are recorded.\n\n"
       "{Longevity|longevity}: keep going as long as you can; the levels start over after the last one. Best "
       "times are recorded, the longest first.\n\n"
       "The Select New Game dialog can show the game experiences of one play mode or of all of them."},
      {"quickening", "Quickening", "quickening, best times, fastest",
       "In Quickening the elapsed time counts. Complete every level of the game experience to win; your time is "
       "then ranked among the best times of that game experience, the shortest first. A lost game is ranked with "
       "a time of two hours.\n\n"
       "The score board shows the level, the number of levels, the time left and the elapsed time. A bonus level "
       "of Quickening is called a \"Challenge!\"."},
      {"abundance", "Abundance", "abundance, score, high scores, points",
       "In Abundance points count. Every captured block and life force adds to your score, which the score board "
       "shows. A level's bonus round is earned by gathering enough points in that level; the score turns colour "
       "once the bonus is certain.\n\n"
       "At the end of the game the score is ranked among the high scores of that game experience."},
      {"longevity", "Longevity", "longevity, endurance, best times, longest",
       "In Longevity the game has no last level: after the final level the game experience starts over from its "
       "first, and the blocks keep coming faster. The game ends only when it is lost. Your time is ranked among "
       "the best times, the longest first, together with the number of levels completed.\n\n"
       "The score board shows the level you have reached and the elapsed time."},
      {"challenges", "Challenges", "challenge, easy, harder, hardest, difficulty",
       "Each game experience has a challenge: Easy, Harder or Hardest. In the {Select New Game|select_new_game} "
       "dialog the list shows Easy game experiences in blue, Harder ones in red and Hardest ones in black."},
  };
}

// The build changes two of the three entries: play_mode, which says whether opening a menu pauses
// the game, and keys, where F1 is described differently. The steering entry is the same in both.
std::vector<Topic> key_topics(HelpBuild build)
{
  // A std::string, so that each + in the play_mode entry has a string on one side; two literals
  // cannot be added. It brings no outer spaces: the piece before it ends with one and the piece
  // after it begins with one.
  const std::string menus_pause =
      build == HelpBuild::WIN32
          ? "Opening a menu also leaves play mode and pauses the game."
          : "Opening a menu does not pause a running game: it keeps running while the menu is open, so Resume "
            "Game and Save Game As stay grey.";
  // Adjacent literals are joined before any + is applied, so play_mode adds just three parts: the
  // text before menus_pause, that sentence and all the rest. In keys the leading std::string makes
  // the additions possible, and the parentheses are needed because ?: binds more loosely than +.
  // The keypad keys 4, 6, 8 and 2 are listed in both steering and keys.
  return {
      {"play_mode", "Play Mode and Pausing", "play mode, pause, resume, enter, escape, space, cursor",
       "While you steer the Light Body the game is in play mode: the mouse pointer is hidden and the picture fills "
       "the whole window, menu bar included. A left click in the window or Enter switches play mode on and off. "
       "Esc and the Spacebar leave it.\n\n"
       "Leaving play mode pauses the game; entering it again, or Resume Game (F3), goes on where you left off. "
       + menus_pause + " When you switch to another program the game pauses too, and it goes on by itself when "
       "you come back.\n\n"
       "At the title screen, click the left mouse button or press the Spacebar to continue."},
      {"steering", "Steering the Light Body", "steer, keys, mouse, arrow keys, keypad, sensitivity",
       "With the keyboard: the arrow keys roll the Light Body left, right, up and down; the keys of the numeric "
       "keypad (4, 6, 8 and 2) do the same. Hold a key down to keep rolling. You can choose other keys with "
       "{Set Keyboard Control|keyboard_control}.\n\n"
       "With the mouse: in play mode, move the mouse in the direction of the roll. Once the mouse has travelled "
       "far enough from the middle the cube rolls; keep moving to roll again. How far is set by "
       "{Set Mouse Sensitivity|mouse_sensitivity}.\n\n"
       "Pressing a steering key while the game is paused goes back into play mode."},
      {"keys", "Keys", "keys, shortcut, accelerator, F1, F2, F3, F5",
       std::string("These keys work outside play mode:\n\nF1: ") +
           (build == HelpBuild::WIN32 ? "Help Topics" : "the help contents") + ".\n\n"
           "F2: Select New Game.\n\n"
           "F3: Resume Game.\n\n"
           "F5: Replay Game.\n\n"
           "Ctrl+F4: Exit.\n\n"
           "While a game runs or is paused:\n\n"
           "Arrow keys, or 4, 6, 8 and 2 of the keypad: roll the Light Body (unless other keys were chosen).\n\n"
           "Enter: play mode on or off. Esc, Spacebar: leave play mode.\n\n"
           "With the {quick play buttons|quick_play} shown: P or R plays or replays, N opens Select New Game."},
  };
}

// The build reaches only help_menu, where the 32-bit text describes Help Topics with a search
// field and the 16-bit text describes Contents.
std::vector<Topic> menu_topics(HelpBuild build)
{
  // Shortcuts stand beside the menu items here and again in the keys topic, so a changed one needs
  // both places. In help_menu the build's sentence is chosen inside the std::string constructor;
  // the part about the About box brings its own blank line and is added to either choice.
  return {
      {"game_menu", "The Game Menu", "menu, game, new, replay, resume, save, exit",
       "Select New Game (F2) opens the {Select New Game|select_new_game} dialog.\n\n"
       "Replay Game (F5) starts the chosen game experience again from its first level.\n\n"
       "Resume Game (F3) goes on with a game you paused.\n\n"
       "Save Game, Save Game As and Play Saved Game keep a paused game for later and bring it back; see "
       "{Saving Games|saving}.\n\n"
       "Exit (Ctrl+F4) ends Quimbalt. With the Save Game Alert on, you are asked first whether to save a game "
       "that has changed."},
      {"options_menu", "The Options Menu", "options, sound, music, effects, display, colour animation, textured",
       "Sound: Music plays the rhythm loops, Sound Effects the short sounds of the rolls and captures instead, No "
       "Sound nothing.\n\n"
       "Display: Color Animation lets the colours of the pictures flow; Textured Cube paints pictures on the faces "
       "of the Light Body instead of plain colours.\n\n"
       "Show Game Status shows the {score board|score_board} during a game, from the next time play mode "
       "begins.\n\n"
       "Save Game Alert asks \"Save current game?\" before a changed game is left behind by a new game, a replay, "
       "a saved game or Exit.\n\n"
       "Quick Play Buttons shows the {quick play buttons|quick_play} below the picture.\n\n"
       "Show Best Times and Show High Scores open the {tables of results|high_scores}.\n\n"
       "Set Mouse Sensitivity and Set Keyboard Control adjust the {steering|steering}. Your choices are kept "
       "for the next time you play."},
      {"help_menu", "The Help Menu", "help, contents, topics, about",
       std::string(build == HelpBuild::WIN32
                       ? "Help Topics (F1) opens this help with its contents and a field to find topics by the words "
                         "they hold."
                       : "Contents (F1) opens this help at its contents.") +
           "\n\nAbout Quimbalt shows the {About|about} box."},
  };
}

// Which mode shows the score, the elapsed time or the number of levels is told in score_board and
// repeated mode by mode in mode_topics. The star for a bonus within reach is also described in
// levels.
std::vector<Topic> screen_topics()
{
  return {
      {"score_board", "The Score Board", "score board, status, timer, level, life force, elapsed",
       "With Show Game Status on, a small board at the top of the screen follows the game: the life forces left "
       "(\"Life Force\"), the level and, outside Longevity, the number of levels, the time left (\"Timer\") and "
       "either the score (Abundance) or the elapsed time (Quickening and Longevity).\n\n"
       "A star after the timer or the score tells that the level's bonus round can still be earned. In a bonus "
       "level the board says \"Challenge!\" (Quickening) or \"Bonus Level\" (Abundance)."},
      {"quick_play", "Quick Play Buttons", "quick play, buttons, play game, replay game",
       "Outside play mode, while no game is paused, two buttons below the picture start a game without the menu: Play Game (or Replay "
       "Game once a game has been played) with the title of the chosen game experience, and Select New Game. The "
       "Quick Play Buttons item of the {Options menu|options_menu} shows or hides them."},
      {"display", "The Display", "display, screen, resolution, 256 colors, colours",
       "Quimbalt is made for a screen of 640 by 480 points with 256 colours. On a display that cannot animate "
       "the colours the game shows a hint about it at start-up; the game plays all the same, without the flowing "
       "colours."},
  };
}

// Some entries cover two dialogs: high_scores describes both result tables, file_dialogs both
// opening and saving. Messages are quoted with their punctuation, such as "Key is already in
// use.", so that the player can match them with the screen.
std::vector<Topic> dialog_topics()
{
  return {
      {"select_new_game", "Select New Game", "select, new game, game experience, description, filter",
       "This dialog lists the game experiences. The buttons Quickening, Longevity, Abundance and Show All choose "
       "which {play modes|play_modes} are listed. The colour of an entry tells its {challenge|challenges}, and the "
       "box below the list describes the entry under the selection.\n\n"
       "Press Play, or double-click an entry, to start it. Cancel closes the dialog. Play with no entry chosen "
       "says \"No Game Experience selected!\"."},
      {"high_scores", "High Scores and Best Times", "high scores, best times, record, clear, name, results",
       "Show Best Times lists the ten best times of the Quickening and Longevity game experiences, Show High Scores "
       "the ten highest scores of the Abundance ones. Choose the game experience in the box at the top. Each row "
       "gives the name, the time or score, and the level reached.\n\n"
       "The check box Record Winning Times (Record Best Times, Record High Scores) switches the recording of new "
       "results on or off, and Clear Times (Clear Scores) empties the table.\n\n"
       "When a finished game earns a place in the table, this dialog opens by itself with a field in that row: "
       "type your name and press OK."},
      {"mouse_sensitivity", "Set Mouse Sensitivity", "mouse, sensitivity, low, high",
       "Move the slider between Low and High. The higher the sensitivity, the shorter the mouse movement that "
       "rolls the Light Body. OK keeps the setting, Cancel leaves it as it was."},
      {"keyboard_control", "Set Keyboard Control", "keyboard, keys, control, cube up, cube down, default",
       "Choose a key for each direction of the Light Body: Cube Up, Cube Left, Cube Right and Cube Down. A key "
       "that another direction already uses is refused with \"Key is already in use.\"; choose a different one. "
       "Default brings back the arrow keys. OK keeps the keys, Cancel leaves them as they were."},
      {"file_dialogs", "Opening and Saving Files", "file, open, save as, folder, file name, qsg",
       "Play Saved Game and Save Game As show a file dialog. The list on the left shows the saved games (*.QSG) of "
       "the folder shown on the right; double-click a folder to open it, or type a path. Type a name in File name "
       "or pick one from the list, then press OK. Cancel leaves everything as it was.\n\n"
       "When saving, the name gets .QSG when it has no such ending, and you are asked before an existing saved "
       "game is replaced."},
      {"about", "About Quimbalt", "about, version",
       "The About box names the people who made the game and shows its version. Press OK to close it."},
  };
}

// A single Topic and not a list, because saving stands outside the headed groups. The game_menu
// entry links here, and this text links back to it.
Topic saving_topic()
{
  // The text suits both builds because it tells the player to leave play mode first: by the
  // play_mode topic, opening a menu in the 16-bit build does not pause the game, and Save Game As
  // stays grey.
  return {"saving", "Saving Games", "save, saved game, play saved game, alert, qsg",
          "A game can be saved while it is paused: leave play mode, then choose Save Game As on the "
          "{Game menu|game_menu} and give the saved game a name (see {Opening and Saving Files|file_dialogs}). Save "
          "Game writes again to the same file once it has a name.\n\n"
          "Play Saved Game brings a saved game back: the game experience is loaded again and the game goes on "
          "where it was saved. A saved game whose game experience is no longer there cannot be played: \"Selected "
          "game not available!\".\n\n"
          "With Save Game Alert on, Quimbalt asks \"Save current game?\" before a changed game would be lost."};
}

void put_topic(std::ostringstream& out, const Topic& t)
{
  // For the first topic this begins "%topic welcome Welcome to Quimbalt". The line break after the
  // text is needed because the texts end without one; otherwise the next %topic would be glued to
  // the last sentence.
  out << "%topic " << t.name << ' ' << t.title << '\n' << "%keywords " << t.keywords << '\n' << t.text << '\n';
}

// The input must use bare \n: a line already ending in CR LF would come out with two carriage
// returns.
std::string with_crlf(const std::string& text)
{
  std::string out;
  for (const char c : text) {
    // The test comes before the copy, so the pair comes out as CR, then LF. "F3\n\n", four
    // characters, becomes six.
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

} // namespace

// Builds the whole file in memory. Only key_topics and menu_topics receive the build, so the two
// versions differ in three topics: play_mode, keys and help_menu.
std::string help_text(HelpBuild build)
{
  std::ostringstream out;
  out << "%HELP 1\n%title Quimbalt Help\n%contents\n" << contents();
  std::vector<Topic> topics = playing_topics();
  // The braces make an initializer_list that lives until the loop ends and holds the five lists in
  // the order of their headings in contents(). A new group belongs at the place of its heading.
  for (auto more : {mode_topics(), key_topics(build), menu_topics(build), screen_topics(), dialog_topics()})
    topics.insert(topics.end(), more.begin(), more.end());
  // Comes last, as in the contents, and brings the total to 27 topics, one for each "-" line
  // there.
  topics.push_back(saving_topic());
  for (const Topic& t : topics)
    put_topic(out, t);
  // Converting here, after everything is joined, takes header, contents and topics through
  // with_crlf exactly once.
  return with_crlf(out.str());
}

// After a failure one file may be written and the other not; the result does not tell which.
bool write_help_files(const std::filesystem::path& dir)
{
  const bool win32 = write_text_file(dir / "QUIMBA95.HLP", help_text(HelpBuild::WIN32));
  // The call stands before && so that this file is tried even when the first one failed; with
  // win32 in front, the short circuit would skip it.
  return write_text_file(dir / "QUIMBALT.HLP", help_text(HelpBuild::WIN16)) && win32;
}

} // namespace qgen
