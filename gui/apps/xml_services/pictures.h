// The pictures of an object: those written into it as hexadecimal data, and PNG files that it names by URL. They last
// until the next object begins.
#pragma once

#include "gui/apps/xml_services/object_parse.h"
#include "gui/net/http_request.h"

/// Turns the text of a Data element into a picture; null for a shape that cannot be shown.
std::unique_ptr<ImageRecord> QXX_decodePictureData(QxxPictureShape shape, std::string_view data);

/// Adds the picture of a Data element: as the current icon of an icon menu, otherwise centred in the list.
void QXX_addInlinePicture(QxxParseScratch& scratch, std::string_view data);

/// Starts to download the current icon from the URL just read.
void QXX_downloadIcon(QxxParseScratch& scratch);

/// Starts to download the picture that fills the list.
void QXX_downloadMainPicture(std::string_view url);

/// The completion of either download: hands it to the GUI thread.
void QXX_onImageDownload(HttpRequest& request);

/// Frees the object's pictures and gives up its downloads.
void QXX_dropPictures();
