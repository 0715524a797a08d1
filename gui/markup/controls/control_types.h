// The operations of each type of inline control. Only the control framework calls them.
//
// create and destroy bracket an instance's life, reset precedes each drawing of its window, event answers whether a
// message changed the screen, and measure gives the width that a reference takes in its line. An instance remembers
// numbers, never the address of an item, field or picture: those can go away before it does.
#pragma once

#include "gui/markup/controls/controls.h"

void WIN_callTimerCreate(ControlInstance& control);
void WIN_callTimerReset(ControlInstance& control);
void WIN_callTimerDraw(ControlInstance& control);
bool WIN_callTimerEvent(ControlInstance& control, int kind, std::uint32_t data);
void WIN_callTimerDestroy(ControlInstance& control);
int WIN_callTimerMeasure(int id, int subId);

void WIN_iconCreate(ControlInstance& control);
void WIN_iconReset(ControlInstance& control);
void WIN_iconDraw(ControlInstance& control);
bool WIN_iconEvent(ControlInstance& control, int kind, std::uint32_t data);
void WIN_iconDestroy(ControlInstance& control);
int WIN_iconMeasure(int id, int subId);

/// Whether an icon moves or blinks.
bool WIN_iconIsAnimated(int id, int subId);

void WIN_sliderCreate(ControlInstance& control);
void WIN_sliderReset(ControlInstance& control);
void WIN_sliderDraw(ControlInstance& control);
bool WIN_sliderEvent(ControlInstance& control, int kind, std::uint32_t data);
void WIN_sliderDestroy(ControlInstance& control);
int WIN_sliderMeasure(int id, int subId);

void WIN_menuItemCreate(ControlInstance& control);
void WIN_menuItemReset(ControlInstance& control);
void WIN_menuItemDraw(ControlInstance& control);
bool WIN_menuItemEvent(ControlInstance& control, int kind, std::uint32_t data);
void WIN_menuItemDestroy(ControlInstance& control);
int WIN_menuItemMeasure(int id, int subId);

void WIN_editCreate(ControlInstance& control);
void WIN_editReset(ControlInstance& control);
void WIN_editDraw(ControlInstance& control);
bool WIN_editEvent(ControlInstance& control, int kind, std::uint32_t data);
void WIN_editDestroy(ControlInstance& control);
int WIN_editMeasure(int id, int subId);

/// Whether an edit field is that of the main list's selected item.
bool WIN_editIsSelected(const ControlInstance& control);

void WIN_imageCreate(ControlInstance& control);
void WIN_imageReset(ControlInstance& control);
void WIN_imageDraw(ControlInstance& control);
bool WIN_imageEvent(ControlInstance& control, int kind, std::uint32_t data);
void WIN_imageDestroy(ControlInstance& control);
int WIN_imageMeasure(int id, int subId);

void WIN_dateCreate(ControlInstance& control);
void WIN_dateReset(ControlInstance& control);
void WIN_dateDraw(ControlInstance& control);
bool WIN_dateEvent(ControlInstance& control, int kind, std::uint32_t data);
void WIN_dateDestroy(ControlInstance& control);
int WIN_dateMeasure(int id, int subId);
