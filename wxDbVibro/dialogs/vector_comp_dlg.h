// The dialog "Computing scalar data": a scalar value of one vector by any calculation type of the
// database, computed by the type's computation library.
#pragma once

#include <wx/dialog.h>

#include <memory>

class wxChoice;
class wxDb;
class wxDbVibroCalcType;
class wxGrid;
class wxTextCtrl;
class wxVectorData;

enum
{
    ID_VECTORCOMP_TYPE = 3002,
    ID_VECTORCOMP_APPLY = 5100
};

class wxVectorCompDlg : public wxDialog
{
public:
    // The vector and the calculation types stay the caller's. The algorithm choice lists the types that
    // apply to the vector's kind (isF > 0 for a spectrum, isT > 0 for a waveform) by LongName.
    wxVectorCompDlg(wxWindow* parent, wxVectorData* vector, wxDbVibroCalcType* calcTypes);
    // The same over a calculation types table of the dialog's own on db; a null db means the connection of
    // the record's archive row, or of its tags table, when the record is a wxDbVectorData. Without any
    // connection the algorithm choice stays empty.
    wxVectorCompDlg(wxWindow* parent, wxVectorData* vector, wxDb* db);
    ~wxVectorCompDlg() override;

    // Reads the chosen type and lists its parameters (at most five rows) with the value "0".
    void OnType(wxCommandEvent& event);
    // Computes with the chosen type, quantity and parameters and shows the result ("%.5g") or "Error".
    void OnApply(wxCommandEvent& event);

    wxChoice* GetAlgorithmControl() const { return m_algorithm; }
    wxChoice* GetQuantityControl() const { return m_quantity; }
    wxGrid* GetParameterGrid() const { return m_grid; }
    wxTextCtrl* GetResultControl() const { return m_result; }

private:
    void Build();
    // Positions the calculation types table on the type of the choice's item; false when it is gone.
    bool ReadType(int item);

    wxVectorData* m_vector;
    std::unique_ptr<wxDbVibroCalcType> m_ownTypes;
    wxDbVibroCalcType* m_calcTypes;
    wxChoice* m_algorithm;
    wxChoice* m_quantity;
    wxGrid* m_grid;
    wxTextCtrl* m_result;

    wxDECLARE_EVENT_TABLE();
};
