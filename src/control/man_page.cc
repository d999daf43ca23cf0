/*
 * Builds the whole manual page as one roff string. The title, synopsis and option entries are
 * computed at each call from versionText() and the table of optionHelp(), while the description
 * and all that follows the options are fixed raw strings already written in roff. Computed text
 * passes through an escaping helper on its way into the page; fixed text does not, so it must
 * carry its own escapes. The parts only fit in one order, since a section heading at the end of
 * one opens the next.
 */
#include "control/man_page.h"

#include <vector>

#include "control/command_line.h"

namespace quillora {
namespace {

// text with roff's special characters made plain: backslashes, a leading
// dot or quote, and hyphens that must stay minus signs in names.
std::string roff(const std::string& text) {
  std::string out;
  // One pass over the input, so the backslashes put in here are never escaped again: a-b\c becomes
  // a\-b\ec.
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // roff takes a dot or quote for a request only at the start of a line. The zero-width \& in
  // front keeps it text: .ini becomes \&.ini. Only the first character is looked at, so the text
  // is taken to be a single line.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
    out.insert(0, "\\&");
  }
  return out;
}

// Gives the tag of an option's entry. Short name j, long name jobs and value N give what reads as
// "-j N, --jobs=N" once rendered: the short name takes its value after a blank, the long one after
// an equals sign.
std::string optionNames(const OptionHelp& option) {
  std::string names;
  // A shortName of '\0' means the option has none; the tag then begins with the long name.
  if (option.shortName != '\0') {
    names += "\\fB\\-" + std::string(1, option.shortName) + "\\fR";
    if (!option.valueName.empty()) names += " \\fI" + option.valueName + "\\fR";
    names += ", ";
  }
  names += "\\fB\\-\\-" + roff(option.longName) + "\\fR";
  if (!option.valueName.empty()) names += "=\\fI" + option.valueName + "\\fR";
  return names;
}

// Each option becomes one .OP line, which groff sets in square brackets. The value name is a macro
// argument of its own there, so it has to be a single word.
std::string synopsis() {
  std::string line = ".SY quillora\n";
  for (const OptionHelp& option : optionHelp()) {
    // These two are left out of the synopsis only; they still get their entries under OPTIONS.
    if (option.longName == "help" || option.longName == "version") continue;
    line += ".OP ";
    // One name is enough here, the short one if there is one: "\-j N" for jobs, "\-\-no\-map" for
    // an option without a short name.
    line += option.shortName != '\0' ? "\\-" + std::string(1, option.shortName)
                                     : "\\-\\-" + roff(option.longName);
    if (!option.valueName.empty()) line += " " + option.valueName;
    line += "\n";
  }
  // The forms with folders or a file are written by hand, as .OP shows no more than one value. A
  // change to what --plot or --export takes must be made here too.
  return line +
         ".YS\n"
         ".SY quillora\n"
         "\\fB\\-\\-plot\\fR [\\fIDIR\\fR...]\n"
         ".YS\n"
         ".SY quillora\n"
         "\\fB\\-\\-export\\fR \\fIN\\fR [\\fIFILE\\fR]\n"
         ".YS\n";
}

// The last line opens the OPTIONS section, so the option entries must come straight after it. In a
// raw string the backslashes reach roff as they stand, and a line that begins with a dot is a
// request.
constexpr const char* kDescription = R"(.SH DESCRIPTION
.B quillora
evolves Core War warriors.
It keeps a soup, a grid of small Redcode programs in the folder
.IR soup/ ,
and over and over lets two neighbours fight, in the program's own Redcode
simulator, which scores exactly as
.BR pmars (6)
does, or in pmars itself; the loser is replaced by a mutated child of the
winner.
The settings are read from
.I quillora.ini
in the working folder, which is written with commented defaults at the
first start.
.PP
With the map shown (the default), a menu under the soup evolves (E),
lists (L), runs (R), fights (1 to 9) or benchmarks (B) the warrior under
the cursor, shows the hall of fame (H) and quits (Q).
With
.B \-\-no\-map
(or
.B displaysoup no
in the settings) a run starts at once, prints one report line per fight
(none with
.BR \-\-quiet )
and ends when the stop file
.I DeleteMe
is deleted.
.PP
While a run evolves, the hall of fame in
.I hall/
keeps the best warriors it bred, each measured against the benchmark
set, and
.I hall/progress.csv
gets one row a minute.
.SH OPTIONS
)";

// The leading .PP ends the last option's indented entry; without it the text on values would read
// as part of that option. Statuses, file names and options are plain text here and do not follow
// the code by themselves.
constexpr const char* kRest = R"(.PP
A value follows its option as the next argument or joined to it:
.BR "\-j 4" ,
.BR \-j4 ,
.B "\-\-jobs 4"
and
.B \-\-jobs=4
are the same.
An option given twice counts as the last one says
.RB ( "\-j 4 \-j 5"
is
.BR "\-j 5" );
options that ask for opposite things
.RB ( \-\-no\-hall
with
.BR \-\-hall ,
.B \-\-hall\-size
or
.BR \-\-hall\-bench )
are refused.
.SH EXIT STATUS
.TP
.B 0
after Q, or the end of a run without the map (the stop file deleted, Esc,
.BR \-\-fights ).
.TP
.B 1
Quillora refused to start (bad settings, a stop file left behind, another
copy in the folder, a simulator that cannot be run) or stopped on an error
(a battle without a score, a file that cannot be written).
.TP
.B 2
a bad command line.
.TP
.BR 130 ", " 143 ", " 129
ended by ctrl-c, SIGTERM or SIGHUP, after cleaning up.
.PP
Under
.BR mpirun ,
an island ends with these statuses too, and
.B mpirun
passes on the first that is not 0: 130 or 143 when a signal reached an
island itself; but after ctrl-c or SIGTERM to
.B mpirun
itself it ends every island and exits 1 whatever they chose.
.SH FILES
.TP
.I quillora.ini
the settings, in the working folder.
.TP
.I soup/
one warrior file per cell, named row first
.RI ( 03_05.red ).
.TP
.I DeleteMe
the stop file of a run: delete it to end the run.
.TP
.IR hall/ ", " hall/progress.csv ", " hall/progress.png
the hall of fame, its progress log and chart.
.TP
.I island\-N/
the soup of island N with
.BR \-\-islands .
.TP
.I share/quillora/
the benchmark sets installed with the program, used when the working
folder has no folder of the name in
.BR benchdir .
.SH EXAMPLES
An overnight run on every core, without the map and without a line per
fight, in a folder of its own:
.PP
.RS
.EX
mkdir \-p ~/evolve && cd ~/evolve
nohup quillora \-\-no\-map \-q \-j auto > overnight.log 2>&1 &
.EE
.RE
.PP
In the morning: stop it, export the best warrior for a hill, fight it by
hand in the core it was bred for (here against itself), and draw the
night's progress into
.IR hall/progress.png :
.PP
.RS
.EX
cd ~/evolve && rm DeleteMe
quillora \-\-export 1 best.red
pmars \-b \-s 80 \-p 80 \-c 800 \-l 5 \-d 5 best.red best.red
quillora \-\-plot
.EE
.RE
.PP
Four islands on the cores of one machine (as root, add
.B \-\-allow\-run\-as\-root
after
.BR mpirun ):
.PP
.RS
.EX
mkdir \-p ~/islands && cd ~/islands
mpirun \-np 4 quillora \-\-islands \-q \-j auto
.EE
.RE
.PP
Two runs compared, each a folder that quillora ran in, in
.IR runs.png :
.PP
.RS
.EX
quillora \-\-plot ~/evolve ~/islands
.EE
.RE
.SH SEE ALSO
.BR pmars (6),
.BR mpirun (1)
)";

}  // namespace

std::string manPageText() {
  // The version text loses its last character, as a line end inside the quoted title argument
  // would break .TH in two. The date is a literal and not the day of the build, so the same
  // sources give the same page.
  std::string page =
      ".TH QUILLORA 1 2026-12-25 \"" +
      roff(versionText().substr(0, versionText().size() - 1)) +
      "\" \"User Commands\"\n"
      // Names with hyphens are never split at a line end.
      ".nh\n"
      ".SH NAME\n"
      "quillora \\- evolve Core War warriors in a soup that fights in pmars\n"
      ".SH SYNOPSIS\n" +
      synopsis() + kDescription;
  // .TP takes the next line as the tag and what follows as the indented body, so the names must
  // stay on one line.
  for (const OptionHelp& option : optionHelp()) {
    page += ".TP\n" + optionNames(option) + "\n" + roff(option.text) + "\n";
  }
  return page + kRest;
}

}  // namespace quillora
