#ifndef VELBO_ATELIER_ATELIER_IDS_H
#define VELBO_ATELIER_ATELIER_IDS_H

/* Resource, control and command ids of the Atelier. Plain #defines: the
   resource compiler reads this file too, and the end-to-end tests drive the
   controls by these ids. */

#define IDI_ATELIER 1          /* the Velbo icon: the lowest id, shown by the shell */
#define IDD_ATELIER 100        /* the form filling the main window */
#define IDM_ATELIER 101        /* the menu bar */
#define IDA_ATELIER 102        /* the accelerators */
#define IDD_ATELIER_CHECKS 103 /* the checks and the message line, always in view */

/* The quiz's settings. */
#define IDC_QUIZ_GROUP 1000
#define IDC_TITLE 1001
#define IDC_AUTHOR 1002
#define IDC_EXPLANATION 1003
#define IDC_LAYOUT 1004
#define IDC_NOTES 1005
#define IDC_COLOUR_SWATCH 1006
#define IDC_COLOUR 1007
#define IDC_TWO_ANSWERS 1008
#define IDC_LABELS_LABEL 1009
#define IDC_LABEL1 1010
#define IDC_LABEL2 1011
#define IDC_CODES 1012

/* The question list and its buttons. */
#define IDC_QUESTIONS_LABEL 1019
#define IDC_QUESTIONS 1020
#define IDC_ADD 1021
#define IDC_DUPLICATE 1022
#define IDC_DELETE 1023
#define IDC_UP 1024
#define IDC_DOWN 1025

/* The selected question: each field with its label. */
#define IDC_QUESTION_GROUP 1030
#define IDC_TEXT_LABEL 1031
#define IDC_TEXT 1032
#define IDC_ANSWER1_LABEL 1033
#define IDC_ANSWER1 1034
#define IDC_ANSWER2_LABEL 1035
#define IDC_ANSWER2 1036
#define IDC_NOTE_LABEL 1037
#define IDC_NOTE 1038
#define IDC_PICTURE_LABEL 1039
#define IDC_PICTURE 1040
#define IDC_PICTURE_BROWSE 1041
#define IDC_ANSWER_PICTURE_LABEL 1042
#define IDC_ANSWER_PICTURE 1043
#define IDC_ANSWER_PICTURE_BROWSE 1044
#define IDC_PREVIEW 1045
#define IDC_PREVIEW_CAPTION 1046

/* Trying an answer as the player grades it. */
#define IDC_TRY_ACCEPTED 1050
#define IDC_TRY_TYPED 1051
#define IDC_TRY_VERDICT 1052
#define IDC_TRY_GROUP 1053
#define IDC_TRY_ACCEPTED_LABEL 1054
#define IDC_TRY_TYPED_LABEL 1055

/* The checks and the message line. */
#define IDC_DIAGNOSTICS 1060
#define IDC_MESSAGE 1061
#define IDC_DIAGNOSTICS_LABEL 1062  /* "Vérifications :" and the count */

/* Menu commands. */
#define IDM_NEW 2001
#define IDM_OPEN 2002
#define IDM_SAVE 2003
#define IDM_SAVE_AS 2004
#define IDM_TRY 2005
#define IDM_MAKE_PLAYER 2006
#define IDM_QUIT 2007
#define IDM_MOVE_UP 2010
#define IDM_MOVE_DOWN 2011
#define IDM_UNDO 2012
#define IDM_REDO 2013
#define IDM_MAKE_PAGE 2014

#endif
