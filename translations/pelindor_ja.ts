<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Printing</name>
    <message>
        <source>the printer reports an error</source>
        <translation>プリンターがエラーを報告しています</translation>
    </message>
    <message>
        <source>the print system did not accept the job</source>
        <translation>印刷システムがジョブを受け付けませんでした</translation>
    </message>
    <message>
        <source>%1 on the printer &quot;%2&quot;: %3.</source>
        <translation>プリンター「%2」: %1（%3）。</translation>
    </message>
    <message>
        <source>No printer is set up: there is no default printer to print on.</source>
        <translation>プリンターが設定されていません。印刷に使う既定のプリンターがありません。</translation>
    </message>
    <message>
        <source>The print job could not be started</source>
        <translation>印刷ジョブを開始できませんでした</translation>
    </message>
    <message>
        <source>The print job failed</source>
        <translation>印刷ジョブが失敗しました</translation>
    </message>
</context>
</TS>
