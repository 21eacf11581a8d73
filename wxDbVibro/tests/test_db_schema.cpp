// Every table class of the database layer against the schema the server was made with: the bound columns
// exist with their types, and each text buffer fits its column's declared length.

#include "testsupport/schema_widths.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_invalues.h"
#include "wxDbVibro/archive/db_invector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/config/db_conftable.h"
#include "wxDbVibro/connection/db_general.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxDbVibro/plant/db_calctypes.h"
#include "wxDbVibro/plant/db_colors.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_equipments.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_mnemo.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/plant/db_units.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/db_scalarstates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
class SchemaWidths : public VibroTestCase
{
protected:
    SchemaWidths() : VibroTestCase({}) {}
};

template <class T>
std::function<std::unique_ptr<wxDbTable>(wxDb*)> Make()
{
    return [](wxDb* db) { return std::make_unique<T>(db, false); };
}

template <class T>
std::function<std::unique_ptr<wxDbTable>(wxDb*)> MakeOn(const char* table)
{
    return [table](wxDb* db) { return std::make_unique<T>(db, table, false); };
}
} // namespace

TEST_F(SchemaWidths, EveryTableClassFitsTheSchema)
{
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<wxDbTable>(wxDb*)> make;
    } cases[] = {
        {"general", Make<wxDbVibroGe>()},
        {"units", Make<wxDbVibroUn>()},
        {"colors", Make<wxDbVibroCl>()},
        {"equipments", Make<wxDbVibroEq>()},
        {"vibrodbell", Make<wxDbVibroDb>()},
        {"tags", Make<wxDbVibroTg>()},
        {"taggroups", Make<wxDbVibroGr>()},
        {"CalcTypes", Make<wxDbVibroCalcType>()},
        {"mnemo", MakeOn<wxDbVibroMnemo>("mnemo")},
        {"machinery", MakeOn<wxDbMechanism>("machinery")},
        {"trees", Make<wxDbVibroTrees>()},
        {"nodetypes", Make<wxDbVibroNT>()},
        {"treetable", MakeOn<wxDbVibroTr>("treetable")},
        {"archivescalar", Make<wxDbVibroAs>()},
        {"archivevector", Make<wxDbVibroAv>()},
        {"vectlevels", Make<wxDbVibroVL>()},
        {"invalues", Make<wxDbVibroIn>()},
        {"invector", Make<wxDbVibroVectIn>()},
        {"devices", Make<wxDbDeviceM>()},
        {"mechmeasures", Make<wxDbMechMeas>()},
        {"mechpoints", Make<wxDbMechPoints>()},
        {"routs", Make<wxDbRoutes>()},
        {"routmechs", Make<wxDbRouteMechs>()},
        {"docs", Make<wxDbNodeDocs>()},
        {"userconf", MakeOn<wxDbTableConf>("userconf")},
        {"rootconf", MakeOn<wxDbTableConf>("rootconf")},
        {"images", Make<wxDbVibroImg>()},
        {"scalarstates", Make<wxDbVibroSt>()},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<wxDbTable> table = c.make(db);
        ASSERT_TRUE(table->IsOpen()) << c.name << ": " << vibro->GetLastError();
        EXPECT_GT(table->GetNumberOfColumns(), 0u) << c.name;
        for (const wxString& difference : CompareWithSchema(*table))
            ADD_FAILURE() << c.name << ": " << difference;
    }
}

TEST_F(SchemaWidths, ATextColumnNarrowerThanItsBufferOrAMissingColumnIsReported)
{
    Sql("DROP TABLE IF EXISTS mnemo_drift");
    Sql("CREATE TABLE mnemo_drift (ID INT UNSIGNED, TagID DOUBLE, ShortName VARCHAR(100), PosX INT, PosY "
        "INT, "
        "PtrX INT, PtrY INT, Format VARCHAR(28), Font VARCHAR(58), FgColor INT UNSIGNED, BgColor INT "
        "UNSIGNED, "
        "Kind INT, Extra INT)");
    wxDbVibroMnemo labels(db, "mnemo_drift", false);
    const std::vector<wxString> differences = CompareWithSchema(labels);
    Sql("DROP TABLE mnemo_drift");
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_TRUE(differences[0].StartsWith("mnemo_drift.TagID: the server's double")) << differences[0];
    EXPECT_TRUE(differences[1].StartsWith("mnemo_drift.ShortName: a buffer of 240 bytes for varchar(100)"))
        << differences[1];
    EXPECT_TRUE(differences[2].StartsWith("mnemo_drift.Type: bound, but not a column")) << differences[2];
}
