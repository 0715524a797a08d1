// The handset page and the small HTTP interface behind it, which serves curl just as well.
//
//   GET  /                               the page
//   GET  /screen.png[?scale=N]           the frame buffer
//   GET  /state                          the switches and lights, as JSON
//   POST /key/NAME[?hold=MS]             a tap, or a press that lasts
//   POST /key/NAME/down, /key/NAME/up    the two halves of a press
//   POST /switch/NAME?value=N            sets a switch; "call" also takes name= and number=
#pragma once

struct Phone;

void SIM_addWebControls(Phone& phone);
