#include "main/app.h"

#include "main/settings_resource.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/db_columns.h"
#include "wxDbVibro/db_images.h"
#include "wxDbVibro/db_nodetypes.h"
#include "wxDbVibro/db_trees.h"
#include "wxDbVibro/db_treetable.h"
#include "wxDbVibro/db_vibro.h"
#include "wxMsrConfig/dbtree.h"
#include "wxUtils/program_folder.h"

#include <wx/cshelp.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notebook.h>

#include <memory>

namespace
{
// The trees of this type are the equipment trees of the main window.
constexpr int equipmentTreeType = 2;

// The main window as far as it is built yet: one equipment tree per page of a notebook, over the tables of
// node types and images that all trees share.
class wxMainFrame : public wxFrame
{
public:
    wxMainFrame(const wxString& title, wxDb* db, int iconSize)
        : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 700))
    {
        auto* book = new wxNotebook(this, wxID_ANY);
        if (db)
            AddTrees(*db, book, iconSize);
        book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &wxMainFrame::OnPageChanged, this);
    }

    // The trees' nodes go before the tables they share.
    ~wxMainFrame() override { DestroyChildren(); }

private:
    void AddTrees(wxDb& db, wxNotebook* book, int iconSize)
    {
        m_nodetypes = std::make_unique<wxDbVibroNT>(&db, false);
        m_images = std::make_unique<wxDbVibroImg>(&db, false);

        wxDbVibroTrees trees(&db, false);
        trees.SetWhereClause(wxString::Format("Type=%d", equipmentTreeType));
        trees.SetOrderByClause("ID");
        if (trees.Query())
        {
            while (trees.GetNext())
            {
                auto treeTable =
                    std::make_unique<wxDbVibroTr>(&db, DbCharToString(trees, trees.TableName), false);
                auto* tree =
                    new wxDbTree(&trees, m_nodetypes.get(), m_images.get(), std::move(treeTable), book,
                                 static_cast<wxWindowID>(trees.ID), iconSize, wxDefaultPosition,
                                 wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE);
                book->AddPage(tree, trees.GetShortName());
            }
        }
        db.CommitTrans();
        if (auto* tree = dynamic_cast<wxDbTree*>(book->GetCurrentPage()))
            tree->RefreshStates(0);
    }

    void OnPageChanged(wxBookCtrlEvent& event)
    {
        event.Skip();
        auto* book = static_cast<wxNotebook*>(event.GetEventObject());
        if (auto* tree = dynamic_cast<wxDbTree*>(book->GetCurrentPage()))
            tree->RefreshStates(0);
    }

    std::unique_ptr<wxDbVibroNT> m_nodetypes;
    std::unique_ptr<wxDbVibroImg> m_images;
};
} // namespace

wxIMPLEMENT_APP(MyApp);

MyApp::MyApp()
{
    // Assertion reports stay out of users' way; debug and trace messages are dropped.
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
}

MyApp::~MyApp() = default;

bool MyApp::OnInit()
{
    wxInitAllImageHandlers();
    SetAppName("KESTRON-Omnira");
    // Relative paths of later steps (catalogs, report folder, plug-ins) rest on the program folder.
    wxSetWorkingDirectory(GetProgramFolder());

    StartOptions options;
    if (!ParseStartOptions(argc, argv, options))
        return false;
    SelectLanguage(options.language);
    if (!m_session.Open(options, PromptLoginDialog))
        return false;
    ShowMainWindow();
    return true;
}

int MyApp::OnExit()
{
    m_help.reset();
    delete wxHelpProvider::Set(nullptr);
    m_session.Close();
    return 0;
}

void MyApp::SelectLanguage(const wxString& name)
{
    m_locale.Init(FindStartLanguage(name), wxLOCALE_LOAD_DEFAULT);
    wxLocale::AddCatalogLookupPathPrefix("locale");
    for (const char* catalog : {"wxtarvik", "wxcurva", "wxstd", "wxComPort"})
        m_locale.AddCatalog(catalog);
}

void MyApp::ShowMainWindow()
{
    // The ribbon and the panes of the main window come later; this frame carries its title and the trees.
    wxDbVibro* connection = m_session.GetConnection();
    const long iconSize = GetSettingLong("Tree icon size", 16);
    auto* frame = new wxMainFrame(m_session.MakeMainTitle(), connection ? connection->GetDb() : nullptr,
                                  iconSize > 0 ? static_cast<int>(iconSize) : 16);

    wxString book = "KESTRON-Omnira";
    if (m_locale.GetCanonicalName().StartsWith("ru"))
        book += "_ru";
    m_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, frame);
    // No help book is installed yet: the controller starts empty and the book is added when it exists.
    const wxString bookFile = GetProgramFolder() + "/" + book + ".htb";
    if (wxFileExists(bookFile))
        m_help->AddBook(wxFileName(bookFile));
    auto* provider = new wxHelpControllerHelpProvider(m_help.get());
    delete wxHelpProvider::Set(provider);

    frame->Show();
    SetTopWindow(frame);
}
