// The text routines of the restore: the database that a dump script names, and the script rewritten for
// another database. Whole lines are read, however long a line of row data is.
#pragma once

#include <iosfwd>
#include <string>

// The name of the first line beginning with "use " (any case), without its back-quotes, written into buffer
// with a terminating zero; its length. 0 with an empty buffer when no such line exists; -1 when the name
// does not fit into capacity bytes with its zero, or holds a control character, a zero byte or a
// back-quote. A use line without ';' ends its name at the line's end.
int ReadDumpDatabaseName(std::istream& in, char* buffer, int capacity);

// Copies in to out with the database oldName (in the exact case the dump writes it) replaced by newName
// wherever the script's code names it as a database: after USE, after CREATE, DROP or ALTER DATABASE or
// SCHEMA, and where it qualifies a name (`old`.`table`), also inside versioned comments ("/*!40000 ...*/")
// and after blanks; quoted text (row data) and comments are copied unchanged. The number of replacements;
// 0 without writing anything when the names are equal apart from letter case.
int RenameDumpDatabase(std::istream& in, std::ostream& out, const std::string& oldName,
                       const std::string& newName);

// The first database other than name that a USE or a CREATE, DROP or ALTER DATABASE or SCHEMA statement of
// the script names, or an empty text: a script to be loaded as name must not reach into another database.
// An early refusal with a clear message; what keeps a loaded script inside its database is the account it
// is loaded under.
std::string FindOtherDumpDatabase(std::istream& in, const std::string& name);
