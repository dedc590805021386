// Sample sentences of the built-in types, without their checksums, for the tests that go over
// every type: one of each type that has a writer, and one of each of the three that do not.
#pragma once

#include <string_view>
#include <vector>

namespace test {

inline const char* const kWrittenTypeSamples[] = {
    "$GPAAM,A,A,0.10,N,WPTNME",
    "!ECABM,1,1,1,244660000,3,6,1TAqwv0,2",
    "$INACK,123",
    "$IIACN,142536.00,,3015,1,A,C",
    "$FRALA,,FR,OT,01,901,H,B,PANEL 01 ZONE 08 FAULT",
    "$SDALC,01,01,00,1,,3015,1,2",
    "$SDALF,1,1,0,124304.50,B,W,V,,3015,1,1,0,DEPTH BELOW LIMIT",
    "$SDALR,143522.00,001,A,V,SHALLOW WATER",
    "$GPAPB,A,A,0.10,R,N,V,V,011,M,DEST,011,M,011,M",
    "$SDARC,142537.00,,3015,1,A",
    "!ECBBM,1,1,2,0,8,E>1k7h3v<<,4",
    "$GPBEC,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM",
    "$GPBOD,097.0,T,103.2,M,POINTB,POINTA",
    "$GPBWC,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM",
    "$GPBWR,220516,5130.02,N,00046.34,W,213.8,T,218.0,M,0004.6,N,EGLM,A",
    "$GPBWW,213.8,T,218.0,M,POINT1,POINT2",
    "$IIDBK,035.53,f,010.83,M,005.85,F",
    "$IIDBS,035.53,f,010.83,M,005.85,F",
    "$SDDBT,7.8,f,2.4,M,1.3,F",
    "$IIDOR,E,123000.00,WT,01,002,015,O,C,ENGINE ROOM DOOR",
    "$INDPT,2.3,0.0",
    "$CDDSC,20,3380210040,00,21,26,1394807410,2231,,,B,E",
    "$CDDSE,1,1,A,3664251410,00,47800350",
    "$GPDTM,W84,,0.0,N,0.0,E,0.0,W84",
    "$FREVE,000001,DZ00527,Fire ElyWrACK: TEST DZ20F Name",
    "$FRFIR,D,000000,FD,,,,A,,PANEL 01 ZONE 03 DISABLED",
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
    "$GPGLL,4916.45,N,12311.12,W,225444,A,A",
    "$GNGNS,014035.00,4332.69262,S,17235.48549,E,RR,13,0.9,25.63,11.24,,,S",
    "$PGRME,15.0,M,45.0,M,25.0,M",
    "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
    "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00",
    "$SDHBT,30.0,A,3",
    "$SDHDG,181.9,,,0.6,E",
    "$HCHDM,45.8,M",
    "$GPHDT,274.07,T",
    "$FTHSC,40.12,T,39.11,M",
    "$PHTRO,0.03,P,0.22,T",
    "$WIMDA,30.2269,I,1.0236,B,17.7,C,,,43.3,,5.0,C,131.5,T,128.6,M,0.8,N,0.4,M",
    "$IIMTA,23.4,C",
    "$INMTW,17.9,C",
    "$WIMWD,302.4,T,289.6,M,10.5,N,5.4,M",
    "$IIMWV,336,R,13.41,N,A",
    "$RAOSD,035.1,A,036.0,P,12.3,P,,,N",
    "$PRDID,-1.31,7.81,47.31",
    "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V",
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A,V",
    "$HEROT,0.0,A",
    "$IIRPM,E,1,2418.2,10.5,A",
    "$IIRSA,10.5,A,,V",
    "$RARSD,0.00,0.0,2.50,045.0,0.00,0.0,,,1.25,120.5,6.0,N,N",
    "$GPRTE,2,1,c,0,PBRCPK,PBRTO,PTELGR,PPLAND,PYAMBU,PPFAIR,PWARRN,PMORTL,PLISMR",
    "$PSKPDPT,3.7,0.0,500.0,,1,FWD",
    "$PSONCMS,0.0905,0.4217,0.9020,-0.0196,-1.7685,0.3732,-9.6138,-0.0008,0.0143,0.0017,0.4093,"
    "-0.2043,0.7561,28.5",
    "$GNTHS,350.74,A",
    "$RATLB,1,TUG,2,FERRY",
    "$RATLL,01,5130.02,N,00046.34,W,TUG,123519.00,T,",
    "!RATTD,01,01,0,0300@P0@Dp0sH3P,0",
    "$RATTM,01,1.50,045.0,T,12.5,180.0,T,0.80,5.6,N,TUG,T,,123519.00,A",
    "$GPTXT,01,01,02,u-blox ag - www.u-blox.com",
    "$VMVBW,1.0,-0.1,A,1.1,0.0,A",
    "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0",
    "!AIVDO,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0",
    "$IIVDR,10.1,T,12.3,M,1.2,N",
    "$SDVHW,182.5,T,181.8,M,0.0,N,0.0,K",
    "$IIVLW,115.2,N,12.3,N",
    "$IIVPW,4.5,N,6.7,M",
    "$ECVSD,70,7.5,12,ROTTERDAM,143000.00,12,06,0,0",
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A",
    "$IIVWR,75,R,1.0,N,0.51,M,1.85,K",
    "$IIVWT,045.0,L,10.2,N,5.2,M,18.9,K",
    "$GPWPL,4917.16,N,12310.64,W,003",
    "$HCXDR,A,171,D,PITCH,A,-37,D,ROLL,G,367,,MAGX,G,2420,,MAGY,G,-8984,,MAGZ",
    "$GPXTE,A,A,0.67,L,N",
    "$GPZDA,201530.00,04,07,2002,00,00",
};

// The query, CDIN and PGN: accepted, decoded, and without a writer.
inline const char* const kUnwrittenTypeSamples[] = {
    "$CCGPQ,GGA",
    "$PCDIN,01F119,000C72EA,09,28C36A0000B40AFD",
    "$MXPGN,01F119,3816,FFFA7F00F6005A",
};

// Both lists, in their order.
inline std::vector<std::string_view> everyTypeSample() {
  // Each pointer becomes a string_view here, its length taken up to the terminating zero. The
  // views point at string literals, which live as long as the program, so they stay valid after
  // the vector is gone. The vector is built anew on each call, and a caller may change its copy
  // freely.
  std::vector<std::string_view> all(std::begin(kWrittenTypeSamples), std::end(kWrittenTypeSamples));
  // Appended behind the samples that have a writer, so the position tells the two groups apart: an
  // index below the length of kWrittenTypeSamples is a type that can be written back. A test that
  // writes records should go over that first list alone.
  all.insert(all.end(), std::begin(kUnwrittenTypeSamples), std::end(kUnwrittenTypeSamples));
  return all;
}

}  // namespace test
