#pragma once
// The image filters editor ("Filters"): the ordered filter list of a picture, with filters added
// from a menu of every filter class, removed, moved, switched on and off (the box before each
// name, by mouse or Space), each with its options and its region, and the result shown live on
// a drawing panel. Every change goes to the list at once; the editor has no Cancel.

#include "platform/forms/Forms.h"

#include <memory>

class TBitmap;
class TCheckBox;
class TCheckListBox;
class TDraw3D;
class TFilterItems;
class TFormCreator;
class TGraphic;
class TMenuItem;
class TPageControl;
class TPicture;
class TPlotFilter;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TTimer;

class TFiltersEditor : public TForm {
    Q4_CLASS(TFiltersEditor, TForm)
public:
    explicit TFiltersEditor(TComponent* owner);
    ~TFiltersEditor() override;
    static void DeclareMethods(TMethodTable& m);
    void AfterConstruction() override;

    // The list edited and the picture it filters; not owned. Without a picture the preview
    // stays empty.
    TFilterItems* EditedFilters = nullptr;
    TGraphic* SourceGraphic = nullptr;

    TPopupMenu* MenuFilters() const { return menu_; }
    // The preview's own menu: "Scaled", ticked like the "Scaled" box.
    TPopupMenu* PreviewMenu() const { return previewMenu_; }
    TFormCreator& Builder() { return *builder_; }
    // What the preview shows now: its background picture (null when the preview is off).
    const TBitmap* PreviewBitmap() const;
    // Filters the picture again and shows it (nothing while the preview is off).
    void RefreshPreview();
    // Adds a filter of the class, ticked and selected.
    void AddFilter(TClass filterClass);

    void FormShow(TObject* sender);
    void FiltersClick(TObject* sender);
    void FiltersClickCheck(TObject* sender);
    void BAddClick(TObject* sender);
    void BDeleteClick(TObject* sender);
    void BMoveUpClick(TObject* sender);
    void BMoveDownClick(TObject* sender);
    void RegionChange(TObject* sender);
    void CBPreviewClick(TObject* sender);
    void CBScaledClick(TObject* sender);
    void Scaled1Click(TObject* sender);
    void ImageResize(TObject* sender);
    void Timer1Timer(TObject* sender);

private:
    TPlotFilter* Selected() const;
    void ShowSelection();
    void UpdateButtons();
    void FillMenu();
    void MoveSelected(int by);
    void MakePreview();

    std::unique_ptr<TFormCreator> builder_;
    std::unique_ptr<TBitmap> filtered_;
    bool updating_ = true;
    TCheckListBox* list_ = nullptr;
    TPageControl* props_ = nullptr;
    TTabSheet* options_ = nullptr;
    TTabSheet* region_ = nullptr;
    TSpeedButton* delete_ = nullptr;
    TSpeedButton* up_ = nullptr;
    TSpeedButton* down_ = nullptr;
    TCheckBox* preview_ = nullptr;
    TCheckBox* scaled1_ = nullptr;
    TDraw3D* image_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    TPopupMenu* previewMenu_ = nullptr;
    TMenuItem* scaledItem_ = nullptr;
    TTimer* timer_ = nullptr;
};

// Runs the editor on filters applied to graphic (none: the filters of what lies under a
// picture); true on OK.
bool RunFiltersEditor(TComponent* owner, TGraphic* graphic, TFilterItems* filters);
// The editor on a filtered picture's graphic (none for a picture without one) and filters; the
// picture is told of a change on OK. False for a picture that has no filters.
bool EditPictureFilters(TComponent* editor, TPicture* picture);
