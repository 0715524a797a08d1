// What the applications might hand to each built-in card that takes parameters.
#pragma once

#include <map>
#include <string>

/// By "deck/card": name=value pairs joined by "&".
inline const std::map<std::string, std::string> kSampleRequests = {
    {"basic/init", "serviceurl=pages.example/menu"},
    {"basic/boot", "status=Registering&wic=icon_sml_warn.png"},
    {"basic/startup", "icsig=icon_nosignal.png&icbat=icon_battery0.png"},
    {"basic/back", "font=2&icsig=icon_signal_3.png&icbat=charging_1.png&batfrm=4&icap=icon_headset.png"
                   "&icvib=icon_vibring.png&phone=4021&icstat=icon_forwarded.png&nframe=6&ndelay=2"
                   "&backimg=homepage.png&tform=H:i d M y"},
    {"basic/newonkeys", "abbrdial=AbbrDial&abbrevent=ABBRDIAL&abbrid=abbr"},
    {"basic/holdkeys", "mon=Resume&monEvent=RESUME&monId=resume"},
    {"skclog/calllogs", "title=Directory Services&url=qxxml://pages.example/people"},
    {"skclog/calllist", "title=Missed Calls&pro=3 Records&s0=MISSED_CID0&n0=Ada Lindqvist&p0=5550104021"
                        "&t0=  09:41a 12/26&s1=MISSED_CID1&n1=0046855501234&t1=  17:05 25/12"
                        "&s2=MISSED_CID2&n2=Δήμητρα Иванова&p2=4711&t2=  08:15 24/12"},
    {"skclog/calllistkeys", "clr=CLR_MISSED"},
    {"skclog/editdial", "phone=004685550123456789"},
    {"volume/volume", "vol=Ring&level=Vibrate Only&volume=0&max=0&back=middle_ringer_volume.png"},
    {"qxxml/status", "status=Loading"},
    {"qxxml/editdial", "phone=4021"},
    {"settings/LISTSELECT", "listname=Network Profiles&listpro=Select network profiles&lock=setting_locked.png"
                            "&hilite=2&src=netpro&i0=unchecked.png&n0=Warehouse&i1=checked.png&n1=Office"
                            "&i2=checked.png&n2=Profile 3&i3=unchecked.png&n3=Profile 4"},
    {"settings/SETTINGS_MODESET", "name=Mode&var=mode&i0=icon_radiosel.png&value0=Normal&i1=icon_radiounsel.png"
                                  "&value1=Loud"},
    {"settings/SOUNDSET_MENU", "alert=Vibrate, Then Ring&ringout=Speaker and Headset"},
    {"settings/SETTINGS_RINGTONE_STATUS", "i1=icon_onhook.png&l1=4021&r1=Chirp 1&i2=icon_onhook.png&l2=4022&r2=Bells"},
    {"settings/SETTINGS_RINGTYPE", "hilite=2&n0=Chirp 1&i0=icon_radiounsel.png&n1=Bells&i1=icon_radiosel.png"},
    {"settings/SETTINGS_RINGTONE_APPLY", "rt=Bells&i1=checked.png&p1=icon_onhook.png&r1=4021&i2=unchecked.png"
                                         "&p2=icon_onhook.png&r2=4022"},
    {"settings/SETTINGS_RINGVOL", "name=Docking Speaker&level=Level 8&ringvol=7&max=10"
                                  "&back=middle_docspeaker_volume.png"},
    {"settings/DISPLAYSET_MENU", "timeout=30 Seconds&indicator=Enabled"},
    {"settings/SETTINGS_BRIGHTNESS", "bright=15&max=15&level=Level 6"},
    {"settings/KEYPADSET_MENU", "keyanswer=Disabled&autolockopt=30 Seconds&keytone=Normal"},
    {"settings/SETTINGS_AUTO_LOCK", "hilite=1&i0=icon_radiosel.png&txt0=Disable&src0=0&i1=icon_radiounsel.png"
                                    "&txt1=15 Seconds&src1=15"},
    {"settings/NWKPROFILE_MENU", "name=Network Profile 1&lock=setting_unlocked.png"},
    {"settings/SETTINGS_NETCFG", "lock=setting_locked.png&src=net&nokeys=noeditkeys&DhcpSvr=192.0.2.1&DHCP= YES"
                                 "&IPAddr=192.168.200.240&Subnet=255.255.255.0&dhcprel=DHCP Address Released  No"},
    {"settings/SETTINGS_WLANCFG", "lock=setting_unlocked.png&src=wlan&wlankeys=wlaneditkeys"
                                  "&ssid=warehouse-voice-network-north-2&wlanmode=Auto-b/g&singleap=Disabled"
                                  "&voicepsp=None&secmode=Open+WEP&keystyle=HEX&h1=0&h2=1&h3=1"
                                  "&wepic0=icon_radiosel.png&wepkey0=**********"},
    {"settings/USBCONFIG_MENU", "lock=setting_locked.png&usbkeys=usbeditkeys&en=Enabled&USBIP=192.168.1.100"
                                "&USBMASK=255.255.255.0"},
    {"settings/NETCFG_INPUT", "title=IP Address&curval=192.0.2.40&suggest=192.0.2.40&flags=N.&evt=NCVALIDATE"
                              "&var=IPAddr&inputkeys=netcfginputkeys"},
    {"settings/NETCFG_INPUT2", "title=Pre-shared Key&max=63&flags=AN*&evt=WLANVALIDATE&var=WEPPHRASE"
                               "&inputkeys=wlancfginputkeys"},
    {"settings/SETTINGS_INPUT", "title=Name&suggest=Office&flags=AN&var=name"},
    {"settings/SECCONFIG_MENU", "lock=setting_locked.png&sec=Authenticated&web=Read Only&mic=Installed"
                                "&lsc=Not Installed&ctlicon=setting_locked.png&drqs=drqs.example:3804"
                                "&ctl=3f a0 11 c4 9b 00 de \n80 08 5a 6b 7c 8d 9e \naa bb "
                                "&defpro=Select security setting"},
    {"settings/TRUSTLIST_MENU", "ic0=icon_certificate.png&list0=TFTP\n192.0.2.10&ic1=icon_certificate.png"
                                "&list1=DRQS\n192.0.2.11"},
    {"settings/CTLFILE_MENU", "lock=setting_unlocked.png&ctlicon=setting_unlocked.png"
                              "&ctl=3f a0 11 c4 9b 00 de \n80 08 5a 6b 7c 8d 9e \naa bb "
                              "&ic0=icon_certificate.png&list0=TFTP\n192.0.2.10"},
    {"settings/DEV_KRV_MENU", "qx0=calls-a.example&st0= Active&qx1=192.0.2.21&st1= Standby&qx2=192.0.2.1&gw2=WMBT"},
    {"settings/DEV_NETWORK_MENU", "DHCP= YES&DhcpSvr=192.0.2.1&IPAddr=192.0.2.40&Subnet=255.255.255.0"},
    {"settings/DEV_WLAN_MENU", "name=Office&ssid=office-voice&wlanmode=802.11b/g&singleap=Disable"},
    {"settings/DEV_HTTP_MENU", "dir=http://pages.example:8080/directory/people.xml&ser=http://pages.example/menu"},
    {"settings/DEV_LOCALE_MENU", "user=English_United_States&uver=1.0&nwk=United_States&nver=1.0"},
    {"settings/DEV_SECURITY_MENU", "garp= YES&sec=Non Secure&web=Full"},
    {"settings/DEV_QOS_MENU", "dscpctrl=CS3&dscpcfg=CS3&dscpser=Default"},
    {"settings/SETTINGS_MODELINFO", "ProductId=NV-5183&SerialNum=NVA1204X7QZ&MAC=02005E100001&AppLoad=5183-1.0.0"},
    {"settings/STATUSMSG", "msg1=09:41:07a Registered&msg2=09:40:58a File not found: ring list of the site"},
    {"settings/netstat", "name0=Up Time: &val0=12 days, 01:01:01&name1=RxPkts: &val1=1204417&name2=RxErr: &val2=3"
                         "&name3=TxUcast: &val3=1204417/88214"},
    {"settings/callstat", "key=Back&name0=Min MOS LQK: &val0=4.1024&name1=Max MOS LQK: &val1=4.5000"
                          "&name2=MOS LQK version: &val2=0.95&name3=CumConcealRatio: &val3=0.0012"
                          "&name4=MaxConcealRatio: &val4=0.0300&name5=SevConcealSecs: &val5=0"
                          "&name6=DSCP: &val6=AF41,AF41/EF,EF"},
    {"settings/FIRMVER", "CurrLoad=5183-1.0.0&BL=BL-0000060501.BIN&fw=4.0.1.12&drv=4.0.2.7"},
    {"settings/SURVEY", "ssid=office-voice&detail=SURVEYDETAIL&current=06\x80\x8a=\x80"
                        "a0:1b\x80\x8an\x80-54"
                        "\x80\x8a\x96\x80"
                        "112"},
    {"settings/SURVEYDETAIL", "sel=0&ssid=office-voice&bssid=02:00:5e:a0:b0:d8&chan=06&rssi=-54&cu=112"},
    {"settings/SETTINGS_NOTIFICATION", "statustext=Saved"},
    {"settings/BAD_ROUTE", "status=Router Not On Subnet&evname=NETCFG"},
    {"settings/NC_INVALID", "msg=Invalid key string: must be HEX digits"},
    {"settings/secexitkeys", "secpro=Select security setting"},
    {"settings/lsccancelkeys", "lscpro=LSC operation in progress"},
};
