/*
 * Builds a window with a grid, an information line and an OK button, and lays them out again
 * whenever its size changes. The constructor ties the window to its own clsShowData and makes OK
 * unload it; Design sets the starting positions, and Form_Resize then works from the current width
 * and height.
 */
#include "reports/ShowDataForm.h"

#include "reports/clsShowData.h"

ShowDataForm::ShowDataForm(QString name, QString infoFont)
    : Form(std::move(name)), strInfoFont(std::move(infoFont)), objShowData(std::make_unique<clsShowData>())
{
    objShowData->SetForm(*this);
    cmdOK.Click = [this] { Unload(); };
}

// Defined here because the header only declares clsShowData, and the unique_ptr needs the complete
// type to delete it.
ShowDataForm::~ShowDataForm() = default;

void ShowDataForm::Design()
{
    setCaption(QStringLiteral("Pelmar Data"));
    Move(0, 0, 8540, 5720);
    flxMain.Create(*this, 45, 45, 8340, 4650);
    flxMain.setRows(2);
    flxMain.setCols(2);
    lblInfo.Create(*this, 120, 4890, 6855, 255);
    lblInfo.setFontName(strInfoFont);
    // Behind the grid: it only measures the title.
    lblSize.Create(*this, 120, 120, 1000, 255);
    lblSize.setFontBold(true);
    lblSize.setAutoSize(true);
    lblSize.setCaption(QStringLiteral("Label1"));
    lblSize.ZOrder(1);
    cmdOK.Create(*this, 7110, 4860, 1185, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    // Default and cancel together let both Enter and Esc close the window.
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
}

void ShowDataForm::Form_Resize()
{
    const double width = Width();
    const double height = Height();
    // Each guard keeps the last size or position when the window is too small to give a positive
    // one. At 8540 by 5720 the grid becomes 8340 by 4770 and the button moves to 7205, 4860.
    if (width - 200 > 0)
        flxMain.setWidth(width - 200);
    if (height - 950 > 0)
        flxMain.setHeight(height - 950);
    if (height - 860 > 0)
        cmdOK.setTop(height - 860);
    if (width - (cmdOK.Width() + 150) > 0)
        cmdOK.setLeft(width - (cmdOK.Width() + 150));
    // Must come last, as it reads the grid and the button just placed: with the figures above, top
    // 4770 + 45 + 190 = 5005 and width 7205 - 320 = 6885.
    lblInfo.setTop(flxMain.Height() + flxMain.Top() + 190);
    lblInfo.setWidth(cmdOK.Left() - (lblInfo.Left() + 200));
}
