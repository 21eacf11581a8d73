// The text routines of the restore: the database a dump names and the dump rewritten for a copy.

#include "wxDbVibro/backup/dump_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// The name plant stands here both where it means the database and where it is mere text. Four
// places count for a rename: the CREATE line, the USE line and the two qualifiers in the versioned
// view comment. The plain comment and the quoted row values must stay as they are, even where a
// value looks like a qualifier.
const std::string kDump =
    "/*M!999999\\- enable the sandbox mode */ \n"
    "-- Host: localhost    Database: plant\n"
    "CREATE DATABASE /*!32312 IF NOT EXISTS*/ `plant` /*!40100 DEFAULT CHARACTER SET utf8mb4 */;\n"
    "\n"
    "USE `plant`;\n"
    "INSERT INTO `trees` VALUES (1,'Main plant building'),(2,'plant_old plant2 plant.ini "
    "plant:3306'),(3,'`plant`.`trees` in a note');\n"
    "/*!50001 VIEW `v` AS select `plant`.`trees`.`ID` AS `ID` from `plant`.`trees` */;\n";

// The count is the number of names replaced, not of lines changed: a line with two qualifiers adds
// two.
struct sRenamed
{
    int count;
    std::string text;
};

sRenamed Rename(const std::string& dump, const std::string& oldName, const std::string& newName)
{
    std::istringstream in(dump);
    std::ostringstream out;
    const int count = RenameDumpDatabase(in, out, oldName, newName);
    return {count, out.str()};
}

// The result is the length of the name, 0 when the dump has no use line, or -1 when a name was
// found but cannot be taken.
struct sNameRead
{
    int result;
    std::string name;
};

// The buffer is filled with 'z' so that the ending zero has to come from the call and not from
// fresh memory. An empty name therefore proves that a zero was written to the first byte.
sNameRead ReadName(const std::string& dump, int capacity = 256)
{
    std::istringstream in(dump);
    std::vector<char> buffer(static_cast<size_t>(capacity) + 1, 'z');
    const int result = ReadDumpDatabaseName(in, buffer.data(), capacity);
    return {result, buffer.data()};
}
} // namespace

TEST(ReadDumpDatabaseName, FindsTheNameOfTheFirstUseLine)
{
    struct sCase
    {
        const char* name;
        // A std::string and not a char pointer, because one of the dumps holds a zero byte.
        std::string dump;
        int capacity;
        int result;
        std::string database;
    };
    const std::string longName(300, 'n');
    // The capacity counts the ending zero: seven characters fit into 8 bytes, eight would need 9
    // and give -1. A name that does not fit is refused, not cut. The dump with a zero byte passes
    // its length of 16, as the string would otherwise end at that byte and lose the case it is
    // there for.
    const std::vector<sCase> cases = {
        {"back-quoted", kDump, 256, 5, "plant"},
        {"bare, lower case keyword", "use Plant_2;\n", 256, 7, "Plant_2"},
        {"blanks after use", "USE    `db`;\r\n", 256, 2, "db"},
        {"without ';'", "USE `db`  \n", 256, 2, "db"},
        {"no use line", "-- nothing\nCREATE DATABASE `plant`;\n", 256, 0, ""},
        {"empty file", "", 256, 0, ""},
        {"name just fits", "USE `1234567`;\n", 8, 7, "1234567"},
        {"name too long", "USE `12345678`;\n", 8, -1, ""},
        {"zero byte in the name", std::string("USE `plant`\0x`;\n", 16), 256, -1, ""},
        {"back-quote in the name", "USE `pl`ant`;\n", 256, -1, ""},
        // A line longer than 255 bytes whose tail reads "use": not a use line.
        {"use inside a long line",
         "INSERT INTO t VALUES ('" + std::string(250, 'x') + "');use `fake`;\nUSE `real`;\n", 256, 4, "real"},
        {"name past 255 bytes", "USE `" + longName + "`;\n", 512, 300, longName},
    };
    for (const sCase& c : cases)
    {
        const sNameRead read = ReadName(c.dump, c.capacity);
        EXPECT_EQ(read.result, c.result) << c.name;
        // After a refusal only the result counts; what the buffer then holds is not part of the
        // contract checked here.
        if (c.result >= 0)
        {
            EXPECT_EQ(read.name, c.database) << c.name;
        }
    }
}

TEST(RenameDumpDatabase, RewritesTheDatabaseLinesAndQualifiersOnly)
{
    const sRenamed renamed = Rename(kDump, "plant", "copy_1");
    EXPECT_EQ(renamed.count, 4);
    EXPECT_EQ(renamed.text,
              "/*M!999999\\- enable the sandbox mode */ \n"
              "-- Host: localhost    Database: plant\n"
              "CREATE DATABASE /*!32312 IF NOT EXISTS*/ `copy_1` /*!40100 DEFAULT CHARACTER SET utf8mb4 */;\n"
              "\n"
              "USE `copy_1`;\n"
              "INSERT INTO `trees` VALUES (1,'Main plant building'),(2,'plant_old plant2 plant.ini "
              "plant:3306'),(3,'`plant`.`trees` in a note');\n"
              "/*!50001 VIEW `v` AS select `copy_1`.`trees`.`ID` AS `ID` from `copy_1`.`trees` */;\n");
}

// The old name is matched with case. CREATE, USE and one qualifier make three, while `plantdb`
// stays as it is because it differs from `PlantDB` in its letters' case.
TEST(RenameDumpDatabase, TakesTheNameInTheCaseOfTheDump)
{
    const std::string dump =
        "CREATE DATABASE `PlantDB`;\nUSE `PlantDB`;\nSELECT `plantdb`.`t`.a, `PlantDB`.`t`.b;\n";
    const sRenamed renamed = Rename(dump, "PlantDB", "Copy_Mixed");
    EXPECT_EQ(renamed.count, 3);
    EXPECT_EQ(
        renamed.text,
        "CREATE DATABASE `Copy_Mixed`;\nUSE `Copy_Mixed`;\nSELECT `plantdb`.`t`.a, `Copy_Mixed`.`t`.b;\n");
}

// Here nothing is written at all, not even an unchanged copy. A count of 0 alone does not tell
// this from a dump without the name, which is passed through in full with the same count.
TEST(RenameDumpDatabase, NamesEqualApartFromCaseWriteNothing)
{
    const sRenamed renamed = Rename(kDump, "plant", "PLANT");
    EXPECT_EQ(renamed.count, 0);
    EXPECT_EQ(renamed.text, "");
}

TEST(RenameDumpDatabase, QualifierAcrossTheOld4095ByteBoundary)
{
    // The qualifier starts at byte 4090 of a 4,200-byte line, so it straddles where a piece used to end.
    const std::string head = "/*!50003 CREATE TRIGGER `t` BEFORE INSERT ON `t` FOR EACH ROW SET @a = '";
    // Sized so that the head, the filler and the two characters of "' " together fill 4090 bytes.
    // The qualifier then covers bytes 4090 to 4100 and crosses 4095. The quote closes the string
    // before it, so it counts as code and must be renamed.
    const std::string filler(4090 - head.size() - 2, 'x');
    const std::string line = head + filler + "' " + "`plant`.`t` " + std::string(98, 'y') + " */;";
    // Guards the layout: if the head is edited without the sum above, the test stops here instead
    // of passing without touching the boundary.
    ASSERT_EQ(line.find("`plant`"), 4090u);
    const sRenamed renamed = Rename(line + "\n", "plant", "copy_1");
    EXPECT_EQ(renamed.count, 1);
    EXPECT_EQ(renamed.text, head + filler + "' `copy_1`.`t` " + std::string(98, 'y') + " */;\n");
}

TEST(RenameDumpDatabase, RenamesEveryStatementNamingTheDatabaseAndNothingQuoted)
{
    struct sCase
    {
        const char* name;
        std::string line;
        int count;
        std::string renamed;
    };
    const std::vector<sCase> cases = {
        {"drop line of --add-drop-database", "/*!40000 DROP DATABASE IF EXISTS `plant`*/;", 1,
         "/*!40000 DROP DATABASE IF EXISTS `copy_1`*/;"},
        {"drop schema, bare name", "DROP SCHEMA plant;", 1, "DROP SCHEMA copy_1;"},
        {"create if not exists", "CREATE SCHEMA IF NOT EXISTS `plant`;", 1,
         "CREATE SCHEMA IF NOT EXISTS `copy_1`;"},
        {"alter database", "ALTER DATABASE `plant` CHARACTER SET utf8mb4;", 1,
         "ALTER DATABASE `copy_1` CHARACTER SET utf8mb4;"},
        {"use after blanks", " \tUSE `plant`;", 1, " \tUSE `copy_1`;"},
        {"use without a blank", "USE`plant`;", 1, "USE`copy_1`;"},
        {"use in a versioned comment", "/*M!100616 USE plant */;", 1, "/*M!100616 USE copy_1 */;"},
        {"two statements", "USE `plant`; DROP TABLE `plant`.`t`;", 2,
         "USE `copy_1`; DROP TABLE `copy_1`.`t`;"},
        {"in a string", "INSERT INTO t VALUES ('DROP DATABASE `plant`', \"USE plant\");", 0,
         "INSERT INTO t VALUES ('DROP DATABASE `plant`', \"USE plant\");"},
        {"escaped quote in a string", "INSERT INTO t VALUES ('it\\'s `plant`.`t`');", 0,
         "INSERT INTO t VALUES ('it\\'s `plant`.`t`');"},
        {"in comments", "/* USE `plant` */ -- DROP DATABASE `plant`", 0,
         "/* USE `plant` */ -- DROP DATABASE `plant`"},
        {"index hint", "SELECT 1 FROM `t` USE INDEX (`plant`);", 0, "SELECT 1 FROM `t` USE INDEX (`plant`);"},
        {"a table of the same name", "DROP TABLE IF EXISTS `plant`;", 0, "DROP TABLE IF EXISTS `plant`;"},
    };
    for (const sCase& c : cases)
    {
        const sRenamed renamed = Rename(c.line + "\n", "plant", "copy_1");
        EXPECT_EQ(renamed.count, c.count) << c.name;
        EXPECT_EQ(renamed.text, c.renamed + "\n") << c.name;
    }
}

TEST(RenameDumpDatabase, TextAndCommentsGoOnOverLines)
{
    const std::string dump =
        "INSERT INTO t VALUES ('first line\nUSE `plant`;\n');\n/* a comment\nDROP DATABASE "
        "`plant`;\n*/ USE `plant`;\n";
    const sRenamed renamed = Rename(dump, "plant", "copy_1");
    EXPECT_EQ(renamed.count, 1);
    EXPECT_EQ(renamed.text,
              "INSERT INTO t VALUES ('first line\nUSE `plant`;\n');\n/* a comment\nDROP DATABASE "
              "`plant`;\n*/ USE `copy_1`;\n");
}

// The answer is the name as the script spells it, or empty when every database named in a
// statement is the expected one.
TEST(FindOtherDumpDatabase, NamesADatabaseOtherThanTheExpectedOne)
{
    struct sCase
    {
        const char* name;
        std::string script;
        std::string expected;
        std::string other;
    };
    const std::vector<sCase> cases = {
        {"one database", "CREATE DATABASE `copy_1`;\nUSE `copy_1`;\nINSERT INTO t VALUES ('USE `x`');\n",
         "copy_1", ""},
        {"a second use line", "USE `copy_1`;\nINSERT INTO t VALUES (1);\nUSE `plant`;\n", "copy_1", "plant"},
        {"another created database", "CREATE DATABASE `mysql`;\nUSE `copy_1`;\n", "copy_1", "mysql"},
        {"the source in another case", "USE `Plant`;\n", "plant", "Plant"},
        {"use without a blank", "USE`copy_1`;\nUSE`plant`;\n", "copy_1", "plant"},
        {"use after a tab", "USE `copy_1`;\n\tuse plant;\n", "copy_1", "plant"},
        {"use in a versioned comment", "USE `copy_1`;\n/*!40000 USE `plant`*/;\n", "copy_1", "plant"},
        {"drop database", "USE `copy_1`;\nDROP DATABASE `plant`;\n", "copy_1", "plant"},
        {"drop schema if exists", "USE `copy_1`;\nDROP SCHEMA IF EXISTS plant;\n", "copy_1", "plant"},
        {"after the sandbox line", "/*M!999999\\- enable the sandbox mode */\nDROP DATABASE `plant`;\n",
         "copy_1", "plant"},
        {"named in a string or comment only",
         "USE `copy_1`;\nINSERT INTO t VALUES ('USE `plant`');\n/* DROP DATABASE plant; */\n", "copy_1", ""},
        {"index hint", "USE `copy_1`;\nSELECT 1 FROM t USE KEY (`k`);\n", "copy_1", ""},
    };
    for (const sCase& c : cases)
    {
        std::istringstream in(c.script);
        EXPECT_EQ(FindOtherDumpDatabase(in, c.expected), c.other) << c.name;
    }
}
