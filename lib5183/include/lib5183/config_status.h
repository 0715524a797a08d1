// The writers of StatusInfo, the live state of the telephone (read it with getStatusInfo).
//
// Each stores one field and, only when that changed it, posts a configuration event (ConfigEventId) through the event
// manager. Each returns 1 when the section could be locked and released, else 0.
#pragma once

#include "lib5183/config_records.h"

LIB5183_BEGIN_DECLS

/// Stores the CFG_TFTP_STATUS_WORDS words of the TFTP client.
int setTftpStatus(const int32_t* words);
/// Stores the load server of `status`. Posts nothing.
int setLoadServerStatus(const StatusInfo* status);
/// Stores the selected profile and, when given, the four words of a WlanAssociation. The event is posted only for a
/// new index, and carries the first `count` of the words.
int setSelectedProfileStatus(int index, const int32_t* association, int count);

/// Each sets or clears its bit of StatusInfo::callFlags.
int setCallStateStatus(int on);
int setRTPOutStatus(int on);
int setRTPInStatus(int on);
int setVADStatus(int on);

/// Each sets or clears its bit of StatusInfo::powerSaveBlockers.
int setCertGenerationStatus(int on);
int setFirmwareUpdateStatus(int on);
int setDPMInitStatus(int on);
int setDPMPACProvisionStatus(int on);

/// Each stores the word that it is named after.
int setRTPStreamsStatus(int value);
int setDSPChannelsStatus(int value);
int setUIActiveStatus(int value);
int setTOSValueStatus(int value);
int setDSPActiveStatus(int value);
int setDTIMPeriodStatus(int value);
int setPreserveSyslogStatus(int value);
int setSignalStrengthStatus(int value);
int setCfgDecryptStatus(int value);
int setTryRoamingStatus(int value);

/// Stores the one of those words that a ConfigEventId announces; 0 for any other event.
int setStatus(int event, int value);

/// Stores the TSPEC pair.
int setTSPECStatus(int first, int second);
/// Stores the access point's name, cut to 63 characters.
int setAPNameStatus(const char* name);
/// Stores the two values of LED 0 to 7; 0 for any other. Posts nothing.
int setLEDStatusInfo(int index, int first, int second);
/// Keeps the WLAN awake for at least so many milliseconds from now. The stored time only moves forward.
int incrWlanActiveTimeStatus(int milliseconds);

/// Posts a configuration event with its value and `count` extra words; nothing when there are more than 18.
void send_config_changed_event_plus(int event, int value, const int32_t* extra, int count);

LIB5183_END_DECLS
